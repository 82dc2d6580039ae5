#pragma once

#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

/// The encyclopedia's menu: four entries (towers, zombies, tips, cartoons),
/// each opening its page on top. The menu hides while a page is open and
/// comes back when the page reports. Modal.
class DKwikiSelect : public DKccsUi {
public:
    static constexpr int TAG_TOWER_INFO = 66119;
    static constexpr int TAG_ZOMBIE_INFO = 66121;
    static constexpr int TAG_VIEW_CUTSCENE = 66123;
    static constexpr int TAG_VIEW_TIPS = 66125;

    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKwikiSelect* create(const char* layoutFile, eng::Vec2 position,
                                              const sReport& report);

    ~DKwikiSelect() override;

    // eng::Node
    /// Empties the window and tells the owner once more that it closed.
    void onExit() override;

    // DKccsUi
    void onInit() override;
    /// Keeps "group_right" where the layout puts it (its close button in the
    /// body's corner) rather than on the window's right edge.
    void initPosition(eng::Vec2 position) override;
    void onUiControl(int type, int event, eng::Widget* widget) override;

    /// The report of every entry page: the menu shows again.
    void onSubWindowBtn(eng::Ref* sender);
    /// "Panel_root" and "group_right" visible and enabled, or neither.
    void showMainMenu(bool show);

protected:
    DKwikiSelect();

private:
    // The base forgets its report once it has closed; leaving the stage
    // reports again.
    sReport leaveReport;
};
