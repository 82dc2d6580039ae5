#pragma once

#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

namespace eng {
class Button;
class Widget;
}  // namespace eng

/// The bar over the world map: the player's Zcoin and stars, the preview
/// place of the selected location, and the buttons that open every other
/// menu window. It relays the sub-windows' results: a mission start and a
/// return to the title go to its owner, a reloaded save to the world map.
class DKmapmenu : public DKccsUi {
public:
    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKmapmenu* create(const char* layoutFile, eng::Vec2 position,
                                           const sReport& report);

    ~DKmapmenu() override;

    // DKccsUi
    void onInit() override;
    /// Released buttons only, and without the base's click.
    void onUiControl(int type, int event, eng::Widget* widget) override;

    /// The report every sub-window gets.
    void onSubWindowBtn(eng::Ref* sender);
    void updatePlayerStat();
    /// Writes `text` into the button's caption child (tag 69000).
    void setButtonText(eng::Button* button, const char* text);
    /// World position of "Panel_mapview_pos"'s anchor point; (0, 0) without it.
    eng::Vec2 getMapviewWorldPos();

    // The sub-windows are still to come; each button has its own entry point.
    void openStartSetup();
    void openIntroCartoon(int cartoon);
    void openPendingCartoon(int cartoon);
    void openShop();
    void openUpgradeSelect();
    /// The map's star box; hidden while the upgrade screens show their own.
    void showStarBox(bool shown);
    void openWikiSelect();
    void openNewTowerInfo();
    void openOption();

    const sReport& getMapReport() const { return mapReport; }
    void setMapReport(const sReport& value) { mapReport = value; }

protected:
    DKmapmenu();

private:
    sReport mapReport;
};
