#pragma once

#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

/// The tower page of the encyclopedia: five levels of each tower kind. Levels
/// the player has not had in a battle yet are dark and locked; tapping a
/// level shows its description next to it, tapping the background hides it.
class DKwikiTower : public DKccsUi {
public:
    /// Shows every level in this view; the profile is left alone.
    static constexpr int TAG_UNLOCK_ALL = 66124;
    /// Tag of the description pop, a child of the window.
    static constexpr int TAG_DESC_POP = 10001;
    /// Tag of the frame each level button gets.
    static constexpr int TAG_FRAME = 10;

    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKwikiTower* create(const char* layoutFile, eng::Vec2 position,
                                             const sReport& report);

    ~DKwikiTower() override;

    // eng::Node
    /// Empties the window and tells the owner once more that it closed.
    void onExit() override;

    // DKccsUi
    void onInit() override;
    void onUiControl(int type, int event, eng::Widget* widget) override;

    /// Ids that are not a tower level (kinds 1 to 4, levels 1 to 5) show nothing.
    void showDesc(int id, eng::Widget* button);
    void unlockAll();
    /// The root's touch listener: a release hides the description and the cursor.
    void onBackTouch(eng::Ref* sender, int event);

    eng::Widget* getCursor() const { return cursor; }

protected:
    DKwikiTower();

private:
    eng::Widget* cursor = nullptr;  // the layout's, or null
    // The base forgets its report once it has closed; leaving the stage
    // reports again.
    sReport leaveReport;
};
