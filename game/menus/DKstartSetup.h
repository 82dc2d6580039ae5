#pragma once

#include <string>

#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

namespace eng {
class Button;
class Widget;
}  // namespace eng

struct sItemdef;

/// The mission set-up of the location selected on the world map: the stage
/// picture and briefing, the difficulty (hard only after normal was cleared
/// with at least 2 stars), the equipment slots (base camp, hero, sniper,
/// fire support and up to four unit slots, the locked ones bought with
/// Zcoin) and the start button. Each slot opens an inventory beside it;
/// every choice goes into the profile at once, and closing saves it.
///
/// Start reports to the owner with the window's tag set to 65713; the owner
/// may tear the window down inside that report. Modal while on the stage.
class DKstartSetup : public DKccsUi {
public:
    /// The hard button's tag while hard is locked.
    static constexpr int TAG_HARD_LOCKED = 65714;
    /// The start button's tag, and the window's tag when it reports a start.
    static constexpr int TAG_SETUP_START = 65713;

    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKstartSetup* create(const char* layoutFile, eng::Vec2 position,
                                              const sReport& report);

    ~DKstartSetup() override;

    // eng::Node
    void onEnter() override;
    void onExit() override;

    // DKccsUi
    void onInit() override;
    void onUiControl(int type, int event, eng::Widget* widget) override;
    /// Saves the profile and drops the stage picture, then the base close.
    void onClose() override;

    /// Moves the cursor to difficulty button `tag` (2000 normal, 2001 easy,
    /// 2002 hard) and stores the stage level for it.
    void toggleDifficultyBtn(int tag);
    /// Rebuilds the slot button `slotTag` in place from the item's icon, or
    /// the empty-slot picture for none; returns the new button (null when
    /// the layout has no such button).
    eng::Button* updataBtn(int slotTag, const sItemdef* item);
    /// The quantity text of the slot: hidden for -1, else the count.
    void updateItemLabel(int slotTag, int count);
    /// Opens the inventory of `group` for `slot` beside `button`.
    void showInventory(eng::Widget* button, int group, int slot);
    /// The inventory's report: an item button (equip it) or the closed window.
    void onItemSelected(eng::Ref* sender);
    /// The unlock question's report; the box's tag is the slot button's.
    void onUnlockSlotConfirm(eng::Ref* box);
    void onStartGameButton();

    const std::string& getStageImage() const { return stageImage; }
    eng::Widget* getPendingSlotBtn() const { return pendingSlotBtn; }

protected:
    DKstartSetup();

private:
    eng::Widget* findTagged(int tag) const;

    std::string stageImage;
    // A child of the root; replaced whenever updataBtn rebuilds that slot.
    eng::Widget* pendingSlotBtn = nullptr;
};
