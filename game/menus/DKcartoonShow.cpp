/*
 * Plays a numbered cartoon page by page over a black panel as large as the window. init loads the
 * sheet for the player's language and the first page; loadNextCut slides a page in, onFadeIn
 * starts its animation, and taps first speed it up and then move on through nextCut. The member
 * state carries this along: -1 while a page slides in, 1 once it plays at normal speed, 0
 * otherwise. After the last page or a skip the owner's report is made and the viewer removes
 * itself, and onExit releases the cached art.
 */
#include "engine/touch/touch.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/menus/DKcartoonShow.h"

#include <cstdint>

#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/ui/panel.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkDataError.h"
#include "game/data/dkFormat.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkZOrder.h"
#include "game/shell/dkEscape.h"

namespace {

// The pages keep a band along their top free of panels (52 of their 450
// units) for this box, which sits in its right end inside the page's
// border: sizes in page units, scaled with the cut.
constexpr float kPageHeight = 450;
constexpr float kPageWidth = 790;
constexpr float kPageBand = 52;
constexpr eng::Size kSkipSize{96, 34};
constexpr float kSkipMargin = 18;
constexpr float kSkipFontSize = 17;
constexpr std::uint8_t kSkipOpacity = 220;
constexpr int kSkipZOrder = 50;

constexpr int kKoreanLanguage = 8;
constexpr float kSlideDistance = 850;
constexpr float kSlideTime = 0.25f;
constexpr float kSlideEaseRate = 0.9f;
constexpr float kFastForward = 10;

// Page numbers of each cartoon's cuts, in playing order; every row ends with 0.
// The last row, empty, stands for numbers that are no cartoon.
constexpr int kCutsPerRow = 5;
constexpr int kCartoonCuts[DKcartoonShow::kCartoonCount + 1][kCutsPerRow] = {
    {1, 2, 3, 4, 0},   {5, 6, 7, 0, 0},     {8, 9, 10, 0, 0},    {11, 12, 0, 0, 0},
    {13, 14, 0, 0, 0}, {15, 16, 17, 18, 0}, {19, 20, 21, 22, 0}, {0, 0, 0, 0, 0},
};
// Lets cartoonCuts answer an unknown number with a list that ends at once, so its callers need no
// null check.
constexpr int kNoCartoonRow = DKcartoonShow::kCartoonCount;

eng::Size windowSize()
{
    const eng::Director* director = eng::Director::get();
    return director ? director->getVisibleSize() : eng::Size{};
}

}  // namespace

DKcartoonShow::DKcartoonShow() = default;

DKcartoonShow::~DKcartoonShow() = default;

DKcartoonShow* DKcartoonShow::create(int cartoonNumber, const sReport& report)
{
    return eng::createAutoreleased(new DKcartoonShow, [&](DKcartoonShow& viewer) {
        return viewer.init(cartoonNumber, report);
    });
}

const int* DKcartoonShow::cartoonCuts(int cartoonNumber)
{
    // Cartoon numbers start at 1 and rows at 0: cartoon 3 reads row 2, the pages 8, 9 and 10.
    const bool known = cartoonNumber >= 1 && cartoonNumber <= kCartoonCount;
    return kCartoonCuts[known ? cartoonNumber - 1 : kNoCartoonRow];
}

bool DKcartoonShow::init(int cartoonNumber, const sReport& owner)
{
    if (!eng::Layer::init()) {
        return false;
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    // Escape is the SKIP box.
    dkOnEscape(this, [this] {
        skip();
        return true;
    });

    report = owner;
    sheetName = DKgamedata::ref().language == kKoreanLanguage ? "zombiecomic_kr" : "zombiecomic_en";
    if (eng::SpriteFrameCache* frames = eng::SpriteFrameCache::get()) {
        frames->addSpriteFramesWithFile(dkResPath(kSceneFolder, sheetName + ".plist"));
    }

    animName.clear();
    armatureName.clear();
    state = 0;
    // Numbers without a row play nothing rather than reading outside the table.
    cartoonIndex = cartoonNumber >= 1 && cartoonNumber <= kCartoonCount ? cartoonNumber - 1 : -1;
    // loadNextCut plays the cut after cutIndex, so -1 makes its first call start at column 0.
    cutIndex = -1;

    const eng::Size window = windowSize();
    // The largest 840 by 480 shape that fits the window, tried by width first. A window of 1680 by
    // 900 gives 1680 by 960, which is too tall, so the height decides: 1575 by 900, and a cutSize
    // of 1535 by 870.
    eng::Size fit{840 * (window.width / 840), 480 * (window.width / 840)};
    if (fit.height > window.height) {
        fit = eng::Size{840 * (window.height / 480), 480 * (window.height / 480)};
    }
    cutSize = eng::Size{fit.width - 40, fit.height - 30};

    screenPanel =
        DKccsUi::createPanel(eng::Color4B{0, 0, 0, 255}, window, false, false, eng::Vec2{0, 0});
    if (screenPanel) {
        addChild(screenPanel);
        cutPanel = DKccsUi::createPanel(
            eng::Color4B{0, 0, 0, 255}, cutSize, false, false,
            eng::Vec2{(window.width - cutSize.width) / 2, (window.height - cutSize.height) / 2});
        if (cutPanel) {
            screenPanel->addChild(cutPanel);
        }
    }

    addSkipButton();
    if (!loadNextCut()) {
        // Nothing to show: rather than a black screen that ends without a
        // report (and so stops the owner's flow), the cartoon is skipped.
        std::string path;
        // loadNextCut sets armatureName just before it tries a page, so a name left here means
        // that this page failed, and the message can give its file.
        if (!armatureName.empty()) {
            DKanimMgr::ref().getCCSfilePath(armatureName, dkResFolder(kSceneFolder), path, false);
        }
        dkDataError(path.empty()
                        ? dkFormat("DKcartoonShow - Cartoon %i has no pages.", cartoonNumber)
                        : dkFormat("DKcartoonShow - Cartoon %i cannot be shown: %s is missing or "
                                   "damaged.",
                                   cartoonNumber, path.c_str()));
        armatureName.clear();
        // The sheet was loaded above, before the failure was known. Apart from this line only
        // onExit releases it, and that belongs to a viewer that was shown.
        DKanimMgr::ref().removePlistSpriteFrameAndTexture(sheetName, dkResFolder(kSceneFolder));
        return false;
    }
    return true;
}

void DKcartoonShow::addSkipButton()
{
    // In the page's top band, at its right end: the page is scaled to the
    // cut's height and centred in it. The viewer takes every touch itself,
    // so a tap inside this box skips (see onTouchEnded).
    const eng::Size window = windowSize();
    // Turns page units into screen units. A cut 900 high gives a scale of 2: the box is 192 by 68,
    // its centre 36 + 96 = 132 left of the page's right edge and 52 below its top.
    const float scale = cutSize.height / kPageHeight;
    const float pageRight = window.width / 2 + kPageWidth * scale / 2;
    const float pageTop = (window.height + cutSize.height) / 2;
    const eng::Size size{kSkipSize.width * scale, kSkipSize.height * scale};
    skipBox = DKccsUi::createImageView(
        "ui/button_scale9.png",
        {pageRight - kSkipMargin * scale - size.width / 2, pageTop - kPageBand * scale / 2},
        {0.5f, 0.5f}, true);
    // Without the box the cartoon still works: isOnSkip is then false for every touch, and Escape
    // still skips.
    if (!skipBox) {
        return;
    }
    skipBox->setContentSize(size);
    skipBox->setOpacity(kSkipOpacity);
    if (eng::Text* caption = DKccsUi::createLabel(
            DKgamedata::ref().getUIText("SKIP"), skipBox->getAnchorPointInPoints(),
            kSkipFontSize * scale, false, eng::Size{}, eng::TextHAlignment::Center,
            eng::TextVAlignment::Center)) {
        skipBox->addChild(caption);
    }
    addChild(skipBox, kSkipZOrder);
}

bool DKcartoonShow::isOnSkip(eng::Vec2 location) const
{
    if (!skipBox || !skipBox->getParent()) {
        return false;
    }
    // In the box's own space its corner is at 0, 0, so the test needs neither its position nor its
    // scale. The edges count as inside.
    const eng::Vec2 local = skipBox->convertToNodeSpace(location);
    const eng::Size size = skipBox->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void DKcartoonShow::skip()
{
    DKccsUi::playUiEffect(kSndClick);
    if (cutPanel) {
        cutPanel->removeChildByTag(kCutTag, true);
    }
    // The same end as after the last cut: one report, then the viewer goes.
    eng::RefPtr<DKcartoonShow> keep(this);
    // The report is copied and cleared before it is made, so a callback that leads back into skip
    // or nextCut finds it already cleared.
    const sReport owner = report;
    report.clear();
    owner.call(this);
    removeFromParentAndCleanup(true);
}

void DKcartoonShow::onExit()
{
    eng::Layer::onExit();
    // The children go before the armature and the sheet are released, because the page's sprite is
    // built from both.
    removeAllChildrenWithCleanup(true);
    // A viewer closed mid-cartoon would otherwise leave its page cached.
    if (!armatureName.empty()) {
        DKanimMgr::ref().removeArmatureFile(armatureName, dkResFolder(kSceneFolder));
        armatureName.clear();
    }
    // The panels were removed with the children; null makes getCut and loadNextCut give up instead
    // of using them.
    cutPanel = nullptr;
    screenPanel = nullptr;
    DKanimMgr::ref().removePlistSpriteFrameAndTexture(sheetName, dkResFolder(kSceneFolder));
}

// Claiming the touch is what brings its end or cancellation to this layer.
bool DKcartoonShow::onTouchBegan(eng::Touch&, const eng::TouchEvent&) { return true; }

void DKcartoonShow::onTouchEnded(eng::Touch& touch, const eng::TouchEvent&)
{
    if (isOnSkip(touch.getLocation())) {
        skip();
        return;
    }
    onTouched();
}

// A cancelled touch counts as a tap on the page, even when it lies over the skip box.
void DKcartoonShow::onTouchCancelled(eng::Touch&, const eng::TouchEvent&) { onTouched(); }

DKccsSpr* DKcartoonShow::getCut() const
{
    return cutPanel ? dynamic_cast<DKccsSpr*>(cutPanel->getChildByTag(kCutTag)) : nullptr;
}

bool DKcartoonShow::loadNextCut()
{
    // The previous page is released before the next is loaded, so the viewer holds one page at a
    // time. Its sprite must be off cutPanel by now, which nextCut sees to.
    if (!armatureName.empty()) {
        DKanimMgr::ref().removeArmatureFile(armatureName, dkResFolder(kSceneFolder));
        armatureName.clear();
    }
    state = 0;
    if (cartoonIndex < 0 || cutIndex + 1 >= kCutsPerRow) {
        return false;
    }
    // For cartoon 1 successive calls read 1, 2, 3, 4 and then the 0 that ends it. cutIndex
    // advances even when the page then fails to load.
    const int page = kCartoonCuts[cartoonIndex][cutIndex + 1];
    cutIndex += 1;
    if (page == 0 || !cutPanel) {
        return false;
    }

    animName = "pg" + std::to_string(page);
    armatureName = "zombiecomic_" + animName;
    // A later page that cannot be loaded ends the cartoon like the closing 0 does: nextCut reports
    // to the owner and closes the viewer.
    if (!DKanimMgr::ref().getArmature(armatureName, dkResFolder(kSceneFolder), true)) {
        return false;
    }
    DKccsSpr* cut =
        DKccsSpr::create(armatureName.c_str(), eng::Vec2{cutSize.width / 2, cutSize.height / 2},
                         sReport(this, &DKcartoonShow::onAnimEvent));
    if (!cut) {
        return false;
    }
    const float contentHeight = cut->getContentSize().height;
    // The page is fitted by height alone; the check keeps an empty sprite from causing a division
    // by zero.
    if (contentHeight > 0) {
        cut->setScale(cutSize.height / contentHeight);
    }
    cut->gotoFrame(animName, 1);
    state = -1;
    cutPanel->addChild(cut, kPopupZOrder, kCutTag);

    // The panel's present position is taken as the place to return to, so a slide must be over
    // before the next one starts, or the page would come to rest too far right. State -1 ensures
    // this, as onTouched ignores taps until onFadeIn sets it to 1.
    const eng::Vec2 home = cutPanel->getPosition();
    cutPanel->setPosition(eng::Vec2{home.x + kSlideDistance, home.y});
    cutPanel->runAction(eng::Sequence::create({
        eng::ActionEase::create(eng::ActionEase::Curve::In, eng::MoveTo::create(kSlideTime, home),
                                kSlideEaseRate),
        eng::CallFunc::create(this, &DKcartoonShow::onFadeIn),
    }));
    return true;
}

void DKcartoonShow::onFadeIn()
{
    DKccsSpr* cut = getCut();
    if (!cut) {
        return;
    }
    // Nothing turns clipping off again, so from the second page on the panel is already clipped
    // while it slides.
    cutPanel->setClippingEnabled(true);
    cut->playAni(animName, DKccsSpr::kPlayOnce);
    state = 1;
}

void DKcartoonShow::onTouched()
{
    DKccsUi::playUiEffect(kSndClick);
    DKccsSpr* cut = getCut();
    switch (state) {
        case -1:
            break;
        case 1:
            if (cut && !cut->isCurAniComp()) {
                // State 0 marks a page that has been sped up: further taps fall to the default
                // case, which does nothing until the animation is complete and then moves on.
                state = 0;
                cut->setSpeedScale(kFastForward);
            } else {
                nextCut();
            }
            break;
        default:
            if (!cut) {
                removeFromParentAndCleanup(true);
            } else if (cut->isCurAniComp()) {
                nextCut();
            }
            break;
    }
}

void DKcartoonShow::nextCut()
{
    if (cutPanel) {
        cutPanel->removeChildByTag(kCutTag, true);
    }
    if (loadNextCut()) {
        return;
    }
    // The report may remove the viewer itself; keep it alive until we are done.
    eng::RefPtr<DKcartoonShow> keep(this);
    const sReport owner = report;
    report.clear();
    owner.call(this);
    removeFromParentAndCleanup(true);
}

// Animation events change nothing here: a finished page stays until a tap, a skip or the viewer's
// removal.
void DKcartoonShow::onAnimEvent(eng::Ref*) {}
