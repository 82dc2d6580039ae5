#pragma once

#include <string_view>

#include "engine/armature/armature_events.h"
#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

namespace eng {
class Armature;
class Text;
class Widget;
}  // namespace eng

class DKccsSpr;

/// The upgrade menu opened from the map menu: a choice between the tower
/// tree and the hero and weapon upgrades, over a side panel with the
/// shop-keeper and the available/total zstar. While a sub-window is open
/// the choice is moved above the screen; it comes back when the sub-window
/// closes. Modal. Closing saves the profile; leaving the stage drops the
/// shop-keeper's armature and reports to the owner once more, tagged 65535,
/// so the owner can drop the textures that are now unused.
class DKupgradeSelect : public DKccsUi {
public:
    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKupgradeSelect* create(const char* layoutFile, eng::Vec2 position,
                                                 const sReport& report);

    ~DKupgradeSelect() override;

    // eng::Node
    void onExit() override;

    // DKccsUi
    void onClose() override;
    /// Released buttons only, without the base's click.
    void onUiControl(int type, int event, eng::Widget* widget) override;
    void onInit() override;

    /// The report of both sub-windows.
    void onSubWindowBtn(eng::Ref* sender);
    /// Shows (y 0) or hides (y 900) the choice and its right group.
    void showMainMenu(bool show);
    /// "available/total" zstar in the side panel.
    void updateZetStar();
    /// The shop-keeper's movement call-back: after each movement a new idle.
    void onAnimationEvent(eng::Armature* armature, eng::MovementEventType movementType,
                          std::string_view movementName);

    /// nullptr when the armature could not be loaded.
    DKccsSpr* getJimmy() const { return jimmy; }
    eng::Text* getZstarLabel() const { return zstarLabel; }

protected:
    DKupgradeSelect();

private:
    void playJimmy(const char* movement, int loop);

    DKccsSpr* jimmy = nullptr;        // in the side panel, a child of this window
    eng::Text* zstarLabel = nullptr;  // in the side panel, a child of this window
    sReport exitReport;               // the owner's report, kept for the leaving report
};
