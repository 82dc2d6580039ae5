#pragma once

#include "engine/math/vec2.h"
#include "game/progress/sPlayerInfo.h"
#include "game/shell/DKccsUi.h"

namespace eng {
class ActionInterval;
class Button;
class Widget;
}  // namespace eng

/// The title screen: a blinking start button, the version, and a drop-down
/// panel of the three profile slots. Start loads the chosen profile, shows a
/// short pop, loads every unit armature a few per frame, and then reports
/// once with its own tag set to TAG_TITLE_DONE. The report may free this
/// menu, so nothing touches the menu after it.
class DKtitleMenu : public DKccsUi {
public:
    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKtitleMenu* create(const char* layoutFile, eng::Vec2 position,
                                             const sReport& report);

    ~DKtitleMenu() override;

    // eng::Node
    void onExit() override;
    /// The version, the slot panel and its shield follow the window's edges.
    void onViewResized(const eng::Size& oldSize, const eng::Size& newSize) override;

    // DKccsUi
    void onInit() override;
    void onUiControl(int type, int event, eng::Widget* widget) override;
    /// A tap anywhere the other buttons leave free starts, as the caption promises.
    void onTouchEnded(eng::Touch& touch, const eng::TouchEvent& event) override;
    /// Escape slides the open slot panel out, as its close button does.
    bool onEscape() override;

    /// Re-reads which slots have a save file and retitles the slot buttons.
    void updateProfileSlotBtns();
    /// "PLAYER SLOT n" over "EMPTY" or the slot's stars and cleared stages; nothing for slot < 1.
    void updateProfileButton(eng::Button* button, int slot);
    /// Untints the previous selection and tints `button` gold.
    void selectSlotBtn(eng::Button* button);
    /// The profile button names the selected slot.
    void onProfileSelect();
    /// Slides the slot panel in or out; while it is in, a shield behind it takes every touch.
    void toggleProfilePanel();
    /// Loads the slot into the profile; on failure a message box says so.
    bool loadProfile(int slot);
    void ProfileSelectedPopup(const char* text);
    void onProfileSelectPopupEnd();
    /// Starts the unit loader; its report leads to this menu's report.
    void gotoWorldMap();
    void onLoadUnitCallback(eng::Ref* sender);
    void onLoadUnitComp(float dt);
    /// DELETE SAVES: the yes/no box asks first; yes deletes.
    void askDeleteAllPlayerData();
    void onDeleteAnswer(eng::Ref* sender);
    /// Removes the save files of slots 1 to 3; the profile in memory stays.
    void deleteAllPlayerData();
    /// Removes the unit override file; it takes effect at the next start.
    void deleteEditData();
    /// A 0.2 s move to `position` easing out. Autoreleased.
    eng::ActionInterval* EaseMoveAction(eng::Vec2 position);

    int getSelectedSlot() const { return selectedSlot; }
    eng::Button* getSelectedBtn() const { return selectedBtn; }
    const sPlayerInfo& getSlotInfo(int index) const { return slotInfo[index]; }

protected:
    DKtitleMenu();

private:
    void fitShield(eng::Widget* shield);

    sPlayerInfo slotInfo[3];
    int selectedSlot = 1;
    eng::Button* selectedBtn = nullptr;  // a button of this window's layout, or null
    eng::Text* versionLabel = nullptr;   // a child of the root, or null
    bool profileOpen = false;
};
