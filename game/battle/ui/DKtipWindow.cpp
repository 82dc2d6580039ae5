/*
 * Chooses what a battle opens at its start and runs the window that pages through the tips.
 * showGameTip tries the new-tower notice, the tutorial and the next tip in that order and opens at
 * most one. Two indexes are kept apart: the window's tipIndex is the page on show, while the
 * profile's tipIndex is the tip for the next battle or -1 for off. Paging changes the first alone,
 * through loadTip; showGameTip and the switch change the second.
 */
#include "game/battle/ui/DKtipWindow.h"

#include <algorithm>
#include <string>

#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/battle/ui/DKnewTowerInfoWindow.h"
#include "game/battle/ui/DKtutorialShow.h"
#include "game/data/DKgamedata.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/dkImageView.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkText.h"
#include "game/shell/dkZOrder.h"

namespace {

// Added to a tip's index, this gives both its picture's name and its text id: index 0 is
// tip1000.png and text 1000, index 14 is tip1014.png and text 1014.
constexpr int kTipIdBase = 1000;
constexpr int kLastTip = DKtipWindow::kTipCount - 1;
constexpr const char* kTipLayout = "ui/rw_tip_window_1.json";
const eng::Color3B kTipsOnTitle{255, 168, 0};
const eng::Color3B kTipsOffTitle{0, 0, 0};
// The switch is a checkbox: its box sits at the button's left, before the
// words, which the title's leading spaces keep clear of it.
constexpr const char* kCheckOn = "ui/check_on.png";
constexpr const char* kCheckOff = "ui/check_off.png";
constexpr const char* kCheckRoom = "         ";
constexpr float kCheckX = 24;
constexpr float kCheckScale = 0.8f;
// "3/15", in the top strip between the switch and the close button.
constexpr eng::Vec2 kPagePlace{820, 686};
constexpr float kPageFontSize = 26;
const eng::Color4B kPageColour{236, 228, 204, 255};

// Brings any index into the list: -3 becomes 0 and 20 becomes 14.
int clampTip(int index) { return std::clamp(index, 0, kLastTip); }

}  // namespace

DKtipWindow::DKtipWindow() = default;

DKtipWindow::~DKtipWindow() = default;

DKtipWindow* DKtipWindow::create(const char* layoutFile, eng::Vec2 position, const sReport& report,
                                 int tipIndex)
{
    return eng::createAutoreleased(new DKtipWindow, [&](DKtipWindow& window) {
        return window.init(layoutFile, position, report, tipIndex);
    });
}

DKtipWindow::GameTip DKtipWindow::showGameTip(eng::Node& parent, const int towerCaps[4],
                                              const sReport& report,
                                              const std::function<void()>& pauseGame)
{
    DKplayerdata& profile = DKplayerdata::ref();
    // A copy, so the caller's caps stay as they are. The same array goes to updateUsedTower and
    // then to the notice.
    int levels[4] = {towerCaps[0], towerCaps[1], towerCaps[2], towerCaps[3]};
    if (profile.updateUsedTower(levels)) {
        DKnewTowerInfoWindow* notice = DKnewTowerInfoWindow::create(sReport{});
        if (notice) {
            notice->setNewTowerInfo(levels);
            parent.addChild(notice, kWindowZOrder, TAG_TIP_WINDOW);
        }
        return GameTip::NewTower;
    }

    if (profile.newProfile) {
        // Dropping the flag makes this a single offer; later calls go on to the tips.
        profile.newProfile = false;
        // Paused only once the tutorial exists: without its armature nothing
        // would ever report back to resume the battle.
        DKtutorialShow* tutorial = DKtutorialShow::create(report);
        if (!tutorial) {
            return GameTip::None;
        }
        if (pauseGame) {
            pauseGame();
        }
        parent.addChild(tutorial, kWindowZOrder, TAG_TIP_WINDOW);
        return GameTip::Tutorial;
    }

    const int tip = profile.tipIndex;
    // Tips are switched off. This has to be tested before the window is created, which would bring
    // -1 to tip 0.
    if (tip == -1) {
        return GameTip::None;
    }
    DKtipWindow* window = DKtipWindow::create(kTipLayout, eng::Vec2{0, 0}, report, tip);
    if (!window) {
        return GameTip::None;
    }
    if (pauseGame) {
        pauseGame();
    }
    parent.addChild(window, kWindowZOrder, TAG_TIP_WINDOW);
    window->setResult(TAG_TIP_WINDOW);
    window->setCloseOnAnyTap(true);
    window->addBackLayer(128);
    // Moves on only once a window is open, so a failed creation does not skip a tip. 3 becomes 4,
    // 14 goes back to 0, and so does any stray negative value.
    profile.tipIndex = tip >= kLastTip || tip < 0 ? 0 : tip + 1;
    return GameTip::Tip;
}

bool DKtipWindow::init(const char* layoutFile, eng::Vec2 position, const sReport& report, int index)
{
    // Stored before the base init so that onInit, which loads tipIndex, finds the requested tip.
    tipIndex = clampTip(index);
    return DKccsUi::init(layoutFile, position, report);
}

// Builds the switch and the page number before the first tip is loaded, because loadTip looks the
// page label up by its tag and writes into it.
void DKtipWindow::onInit()
{
    setAlwaysSwallow(true);
    const std::string title = std::string(kCheckRoom) + DKgamedata::ref().getUIText("Show Tips on Start");
    tipSwitch = createUIButton(title.c_str(), eng::Vec2{400, 680}, static_cast<DKccsUi*>(this),
                               &DKccsUi::onBtn);
    if (tipSwitch) {
        const eng::Size size = tipSwitch->getContentSize();
        // The box has to hang on the switch before updateSwitchTitle runs, which finds it by
        // kCheckTag and gives it the right picture.
        if (eng::ImageView* box =
                DKccsUi::createImageView(kCheckOff, {kCheckX, size.height * 0.5f}, {0.5f, 0.5f}, false)) {
            box->setScale(kCheckScale);
            tipSwitch->addChild(box, 5, kCheckTag);
        }
    }
    if (getRoot()) {
        // The blank text is a placeholder until loadTip writes the page number.
        if (eng::Text* page = dkCreateText(" ", kPagePlace, eng::TextHAlignment::Center,
                                           eng::TextVAlignment::Center, kPageFontSize, false,
                                           eng::Size{})) {
            page->setTextColor(kPageColour);
            getRoot()->addChild(page, 40, kPageTag);
        }
    }
    if (tipSwitch && getRoot()) {
        // Only the picture goes grey: the title colour shows whether tips are on.
        tipSwitch->setTitleTinted(false);
        tipSwitch->setColor(eng::Color3B{88, 88, 88});
        getRoot()->addChild(tipSwitch, 40, kSwitchTag);
        updateSwitchTitle();
    }
    // loadTip closes whatever bubble this points to, so it must be null before the first load.
    tipPop = nullptr;
    loadTip(tipIndex);
    startAnim();
}

std::string DKtipWindow::pageText(int index)
{
    // Index 2 gives "3/15"; an index past the end gives "15/15".
    return std::to_string(clampTip(index) + 1) + "/" + std::to_string(kTipCount);
}

void DKtipWindow::onTouchEnded(eng::Touch&, const eng::TouchEvent&)
{
    // Every touch that reaches the layer is one off the window's controls.
    if (closeOnAnyTap) {
        closeAnim();
    }
}

// Reads the state from the profile instead of keeping its own, so it must be called after each
// change to the profile's index.
void DKtipWindow::updateSwitchTitle()
{
    if (tipSwitch) {
        const bool on = DKplayerdata::ref().tipIndex != -1;
        tipSwitch->setTitleColor(on ? kTipsOnTitle : kTipsOffTitle);
        if (auto* box = dynamic_cast<eng::ImageView*>(tipSwitch->getChildByTag(kCheckTag))) {
            box->loadTexture(on ? kCheckOn : kCheckOff);
        }
    }
}

void DKtipWindow::loadTip(int index)
{
    tipIndex = clampTip(index);
    eng::Widget* root = getRoot();
    if (auto* page = dynamic_cast<eng::Text*>(root ? root->getChildByTag(kPageTag) : nullptr)) {
        page->setString(pageText(tipIndex));
    }
    eng::Widget* screen = root ? root->findChildByName("Image_screen") : nullptr;
    eng::Widget* holder = screen ? screen->findChildByName("Panel_scr") : nullptr;
    eng::Widget* frame = screen ? screen->findChildByName("Image_screen_") : nullptr;

    if (holder && holder->getChildrenCount() > 0) {
        // The old picture leaves the holder before its frame and texture are dropped, as it still
        // draws with them. tipImage must still name the old file here, so the new path is set
        // afterwards.
        holder->removeAllChildrenWithCleanup(true);
        if (!tipImage.empty()) {
            DKanimMgr::ref().removeSpriteFrameAndTexture(tipImage);
        }
    }
    tipImage = dkResPath(kUiFolder, "tip" + std::to_string(kTipIdBase + tipIndex) + ".png");
    const eng::FileUtils* files = eng::FileUtils::get();
    if (holder && files && files->isFileExist(tipImage)) {
        if (eng::ImageView* picture =
                dkCreateImageView(tipImage, eng::Vec2{12, 2}, eng::Vec2{0, 0}, false)) {
            // Without a frame the holder's own size serves. A frame of 600 by 400 gives the
            // picture a target of 576 by 392, which at x = 12 leaves 12 units free on both sides.
            const eng::Size frameSize = frame ? frame->getContentSize() : holder->getContentSize();
            DKsetScale(picture, frameSize.width - 24, frameSize.height - 8);
            holder->addChild(picture, 1);
        }
    }

    // The old bubble plays its closing and goes by itself, so for a moment it can share the root
    // and kTipPopTag with the new one. Use tipPop, not the tag, to reach the current bubble.
    if (tipPop) {
        tipPop->closingAnim();
    }
    const eng::Vec2 at = screen ? screen->getPosition() : eng::Vec2{0, 0};
    tipPop = DKmsgPop::create(DKgamedata::ref().getTipDesc(kTipIdBase + tipIndex),
                              eng::Vec2{at.x, at.y - 640}, sReport{}, -1, eng::Color4B{0, 0, 0, 0},
                              30, 0, false);
    if (tipPop && root) {
        root->addChild(tipPop, 100, kTipPopTag);
    } else {
        // The pointer is kept only for a bubble that the root holds; otherwise the next loadTip
        // would call closingAnim on one that nobody owns.
        tipPop = nullptr;
    }
}

void DKtipWindow::onUiControl(int type, int event, eng::Widget* widget)
{
    DKccsUi::onUiControl(type, event, widget);
    if (type != UICTRL_BUTTON || event != 2 || !widget) {
        return;
    }
    switch (widget->getTag()) {
        case kNextTag:
            // On the last page the press does nothing, so the picture and bubble are not rebuilt.
            if (tipIndex < kLastTip) {
                loadTip(tipIndex + 1);
            }
            return;
        case kPrevTag:
            if (tipIndex > 0) {
                loadTip(tipIndex - 1);
            }
            return;
        case kSwitchTag: {
            DKplayerdata& profile = DKplayerdata::ref();
            // Switching off overwrites the place in the list, so switching on starts again from
            // the first tip: 7 becomes -1, then 0.
            profile.tipIndex = profile.tipIndex == -1 ? 0 : -1;
            updateSwitchTitle();
            // The window may be opened from the encyclopedia, whose closing
            // does not save; the choice must outlive the run on its own.
            profile.saveOrWarn();
            return;
        }
        default:
            return;
    }
}
