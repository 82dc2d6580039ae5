#include "game/menus/DKtitleMenu.h"

#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/labels/label.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKasyncloader.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkDevMode.h"
#include "game/shell/dkSndEffect.h"

namespace {

constexpr int kStartButton = 1007;
constexpr int kProfileButton = 65638;
constexpr int kSlotButtons[3] = {65632, 65634, 65636};
constexpr int kDeleteProfiles = 65639;
constexpr int kDeleteEditData = 65640;
constexpr int kCloseProfilePanel = 65641;
constexpr float kStartPulseScale = 1.08f;

// The slot buttons are light boxes: dark titles read on them (at least 4.5:1
// against the box, also under the selection's tint), and the selected slot
// is tinted a warm gold that keeps its title dark.
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr eng::Color3B kUsedTitle{28, 28, 28};
constexpr eng::Color3B kEmptyTitle{78, 78, 78};
constexpr eng::Color3B kSelected{255, 210, 96};

eng::Size visibleSize() { return eng::Director::get()->getVisibleSize(); }

const char* uiText(const char* key) { return DKgamedata::ref().getUIText(key); }

}  // namespace

DKtitleMenu::DKtitleMenu() = default;
DKtitleMenu::~DKtitleMenu() = default;

DKtitleMenu* DKtitleMenu::create(const char* layoutFile, eng::Vec2 position, const sReport& report)
{
    return eng::createAutoreleased(new DKtitleMenu, [&](DKtitleMenu& m) {
        return m.init(layoutFile, position, report);
    });
}

void DKtitleMenu::onExit() { DKccsUi::onExit(); }

void DKtitleMenu::onInit()
{
    eng::Widget* root = getRoot();
    if (eng::Widget* back = root->findChildByName("back")) {
        DKsetScale(back, visibleSize().width, -1);
    }
    if (auto* start = dynamic_cast<eng::Button*>(root->findChildByName("Button_start"))) {
        start->setTitleText(uiText("TAP TO START"));
        // A slow pulse in size that draws the eye; fading out, the caption
        // left a bare grey pill that looked disabled half of the time.
        if (eng::Label* title = start->getTitleRenderer()) {
            title->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::ScaleTo::create(0.75f, kStartPulseScale), eng::ScaleTo::create(0.75f, 1.0f)})));
        }
    }
    selectedSlot = 1;
    selectedBtn = nullptr;

    const eng::Vec2 corner = getLeftOffset();
    versionLabel = createLabel(uiText("ver 1.0.0"), {corner.x + 4, corner.y + 4}, 22, true, eng::Size{},
                               eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    if (versionLabel) {
        versionLabel->setAnchorPoint({0, 0});
        root->addChild(versionLabel, 10);
    }
    // Closed, the slot panel waits just above the window, however tall.
    if (eng::Widget* panel = root->findChildByName("Panel_profile")) {
        panel->setPositionY(getRightTop().y + 10);
    }
    fitShield(root->findChildByName("Panel_back"));
    // The window itself hears every tap its buttons and the slot panel's
    // shield let through, and takes it for the start button.
    setAlwaysSwallow(true);
    // Deleting the unit edits is an editor aid; DELETE SAVES stays for players.
    dkHideUnlessDev(root->findChildByTag(kDeleteEditData));
    updateProfileSlotBtns();
    onProfileSelect();
}

void DKtitleMenu::updateProfileSlotBtns()
{
    for (int slot = 1; slot <= 3; ++slot) {
        // Queried before the panel lookup, so slotInfo is current even with a layout that has no
        // panel; onProfileSelect reads it too.
        DKplayerdata::isPlayerDataExist(slot, slotInfo[slot - 1]);
    }
    eng::Widget* panel = getRoot()->findChildByName("Panel_profile");
    if (!panel) {
        return;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        auto* button = dynamic_cast<eng::Button*>(
            panel->findChildByName(dkFormat("Button_profile%i", slot)));
        if (!button) {
            continue;
        }
        updateProfileButton(button, slot);
        // Tinting again is harmless when the button is already selected: selectSlotBtn turns it
        // white and then blue.
        if (slot == selectedSlot) {
            selectSlotBtn(button);
        }
    }
}

void DKtitleMenu::updateProfileButton(eng::Button* button, int slot)
{
    if (!button || slot < 1 || slot > 3) {
        return;
    }
    const sPlayerInfo& info = slotInfo[slot - 1];
    const bool empty = info.state == sPlayerInfo::kEmpty;
    button->setTitleText(
        empty ? dkFormat("%s %i\n%s", uiText("PLAYER SLOT"), slot, uiText("EMPTY"))
              : dkFormat("%s %i\n%s %i   %s %i", uiText("PLAYER SLOT"), slot, uiText("Stars"),
                         info.stars, uiText("Cleared"), info.clearedStages));
    button->setTitleAlignment(eng::TextHAlignment::Center);
    button->setTitleColor(empty ? kEmptyTitle : kUsedTitle);
}

void DKtitleMenu::selectSlotBtn(eng::Button* button)
{
    if (selectedBtn) {
        selectedBtn->setColor(kWhite);
    }
    selectedBtn = button;
    if (selectedBtn) {
        selectedBtn->setColor(kSelected);
    }
}

// Finds the button by tag from the root and titles it like a slot button, so it turns grey or
// white by the same rule.
void DKtitleMenu::onProfileSelect()
{
    updateProfileButton(dynamic_cast<eng::Button*>(getRoot()->findChildByTag(kProfileButton)),
                        selectedSlot);
}

void DKtitleMenu::toggleProfilePanel()
{
    eng::Widget* root = getRoot();
    eng::Widget* panel = root->findChildByName("Panel_profile");
    eng::Widget* shield = root->findChildByName("Panel_back");
    if (!panel) {
        return;
    }
    const float top = getRightTop().y;
    const float bottom = getLeftOffset().y;
    panel->stopAllActions();
    profileOpen = panel->getPositionY() > top;
    if (profileOpen) {
        panel->runAction(EaseMoveAction({panel->getPositionX(), bottom + 250}));
    } else {
        panel->runAction(EaseMoveAction({panel->getPositionX(), top + 10}));
    }
    fitShield(shield);
}

void DKtitleMenu::fitShield(eng::Widget* shield)
{
    if (!shield) {
        return;
    }
    // Open, it takes every touch of the window that misses the panel and
    // dims the title behind it; closed, it neither shows nor takes a touch.
    shield->setVisible(profileOpen);
    if (profileOpen) {
        const eng::Director* director = eng::Director::get();
        shield->setAnchorPoint({0, 0});
        shield->setPosition(getLeftOffset());
        shield->setContentSize(director ? director->getVisibleSize() : eng::Size{1200, 800});
    } else {
        shield->setContentSize({1, 1});
    }
}

void DKtitleMenu::onViewResized(const eng::Size& oldSize, const eng::Size& newSize)
{
    DKccsUi::onViewResized(oldSize, newSize);
    eng::Widget* root = getRoot();
    if (!root) {
        return;
    }
    if (versionLabel) {
        versionLabel->setPosition(getLeftOffset() + eng::Vec2{4, 4});
    }
    if (eng::Widget* panel = root->findChildByName("Panel_profile")) {
        panel->stopAllActions();
        panel->setPositionY(profileOpen ? getLeftOffset().y + 250 : getRightTop().y + 10);
    }
    fitShield(root->findChildByName("Panel_back"));
}

eng::ActionInterval* DKtitleMenu::EaseMoveAction(eng::Vec2 position)
{
    return eng::ActionEase::create(eng::ActionEase::Curve::Out, eng::MoveTo::create(0.2f, position),
                                   0.5f);
}

void DKtitleMenu::onUiControl(int type, int event, eng::Widget* widget)
{
    DKccsUi::onUiControl(type, event, widget);
    if (type != UICTRL_BUTTON || event != 2 || !widget) {
        return;
    }
    const int tag = widget->getTag();
    if (tag == kStartButton) {
        // A release already queued behind the first one must not start a second load.
        if (widget->isEnabled() && loadProfile(selectedSlot)) {
            ProfileSelectedPopup(dkFormat("  %s  ", uiText("Starting Game")).c_str());
            // Disabled at once: a second tap must not start a second load.
            widget->setEnabled(false);
            widget->setVisible(false);
            // The slot is chosen now; its button would sit under the loader.
            if (eng::Widget* profile = getRoot()->findChildByTag(kProfileButton)) {
                profile->setEnabled(false);
                profile->setVisible(false);
            }
        }
        return;
    }
    if (tag == kProfileButton || tag == kCloseProfilePanel) {
        toggleProfilePanel();
        return;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        if (tag != kSlotButtons[slot - 1]) {
            continue;
        }
        if (slot != selectedSlot) {
            selectedSlot = slot;
            selectSlotBtn(dynamic_cast<eng::Button*>(widget));
            onProfileSelect();
        }
        toggleProfilePanel();
        return;
    }
    if (tag == kDeleteProfiles) {
        askDeleteAllPlayerData();
    } else if (tag == kDeleteEditData) {
        deleteEditData();
    }
}

bool DKtitleMenu::onEscape()
{
    if (!profileOpen) {
        return DKccsUi::onEscape();
    }
    playUiEffect(kSndClick);
    toggleProfilePanel();
    return true;
}

void DKtitleMenu::onTouchEnded(eng::Touch& /*touch*/, const eng::TouchEvent& /*event*/)
{
    eng::Widget* start = getRoot()->findChildByTag(kStartButton);
    if (!profileOpen && start && start->isEnabled() && start->isVisible()) {
        onUiControl(UICTRL_BUTTON, 2, start);
    }
}

bool DKtitleMenu::loadProfile(int slot)
{
    // Loads into the shared profile object, not into this menu. The box gets an empty report
    // because nothing here waits for its answer; the caller learns of the failure from the return
    // value.
    if (DKplayerdata::ref().load(slot)) {
        return true;
    }
    if (DKmsgBox* box = DKmsgBox::create(uiText("Unable to load profile"), "", TAG_CLOSE, 1,
                                         sReport{})) {
        addChild(box, 100);
    }
    return false;
}

void DKtitleMenu::ProfileSelectedPopup(const char* text)
{
    const eng::Size window = visibleSize();
    if (DKmsgPop* pop = DKmsgPop::create(text, {window.width * 0.5f, window.height * 0.5f},
                                         sReport{}, 1, eng::Color4B{0, 0, 0, 140}, 30, 5, false)) {
        addChild(pop);
    }
    DKsndMgr::ref().playEffect(kSndMenuPop2);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.15f),
         eng::CallFunc::create(this, &DKtitleMenu::onProfileSelectPopupEnd)}));
}

void DKtitleMenu::onProfileSelectPopupEnd() { gotoWorldMap(); }

void DKtitleMenu::gotoWorldMap()
{
    DKasyncloader* loader =
        DKasyncloader::create(1, sReport(this, &DKtitleMenu::onLoadUnitCallback));
    if (!loader) {
        return;
    }
    const eng::Size window = visibleSize();
    // 120 units below the centre, where the pop stands: a 960 x 640 view puts the loader at (480,
    // 200).
    loader->setPosition({window.width * 0.5f, window.height * 0.5f - 120});
    addChild(loader, 20);
}

void DKtitleMenu::onLoadUnitCallback(eng::Ref* /*sender*/)
{
    // A short wait, so the full bar is drawn before the title goes away.
    scheduleOnce(&DKtitleMenu::onLoadUnitComp, 0.1f);
}

void DKtitleMenu::onLoadUnitComp(float /*dt*/)
{
    unschedule(&DKtitleMenu::onLoadUnitComp);
    // Set before the report goes out, since the menu passes itself as sender and its tag tells the
    // owner what happened.
    setTag(TAG_TITLE_DONE);
    // The owner rebuilds its screen inside the report and may free this menu:
    // take the report out first, and touch nothing afterwards.
    const sReport once = getReport();
    setReport(sReport{});
    once.call(this);
}

void DKtitleMenu::askDeleteAllPlayerData()
{
    // One tap must not wipe every profile: the yes/no box asks first.
    if (DKmsgBox* box = DKmsgBox::create(uiText("Delete every saved profile?\nThis cannot be undone."),
                                         "", kDeleteProfiles, 1,
                                         sReport(this, &DKtitleMenu::onDeleteAnswer))) {
        addChild(box, 100);
    }
}

void DKtitleMenu::onDeleteAnswer(eng::Ref* sender)
{
    auto* box = dynamic_cast<DKmsgBox*>(sender);
    if (box && box->getResult() == DKmsgBox::kYes) {
        deleteAllPlayerData();
    }
}

void DKtitleMenu::deleteAllPlayerData()
{
    eng::FileUtils* files = eng::FileUtils::get();
    if (!files) {
        return;
    }
    std::string name;
    for (int slot = 1; slot <= 3; ++slot) {
        DKplayerdata::getFilename(name, slot);
        files->removeFile(files->writablePathFor(name));
    }
    updateProfileSlotBtns();
    onProfileSelect();
}

void DKtitleMenu::deleteEditData()
{
    if (eng::FileUtils* files = eng::FileUtils::get()) {
        files->removeFile(files->writablePathFor("unitdef_1.txt"));
    }
}
