#pragma once

#include <vector>

#include "game/menus/DKitemView.h"

namespace eng {
class Button;
class Widget;
}  // namespace eng

struct sItemdef;

/// The hero and weapon upgrades: the owned items with upgrade levels in a
/// list, and beside it a panel ("ui/rw_upgrade_item_1.json") showing the
/// chosen item with the price of its next level, a button that buys that
/// level and one that gives the current level back for its price.
///
/// A bought or returned level is reported to the owner with the pressed
/// button as sender (tagged TAG_BUY or TAG_ITEM_DOWNGRADE); the profile is
/// changed at once and saved when the window closes.
class DKupgradeItem : public DKitemView {
public:
    /// The info panel's give-back button, and its report.
    static constexpr int TAG_ITEM_DOWNGRADE = 65987;

    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKupgradeItem* create(const char* layoutFile, const sInven& inven,
                                               const sReport& report);

    ~DKupgradeItem() override;

    // eng::Node
    /// Drops the panel's pictures from the caches.
    void onExit() override;

    // DKccsUi
    void onInit() override;

    // DKitemView
    void onItemBtn(eng::Button* button) override;
    /// The base icon with the level badge.
    void setBtn_Icon(eng::Button* button, sItemdef* item) override;
    /// A blank: the price is shown in the panel.
    void setBtn_price(eng::Button* button, sItemdef* item) override;
    void setBtn_etc(eng::Button* button, sItemdef* item) override;
    /// The owned items of the group.
    void getItemList(int group, std::vector<sItemdef*>& list) override;

    /// The panel for the item on the buy button, or the prompt without one.
    void updateInfoPanel();
    void enableUpgradeBtn(bool on);
    /// With an item, the buy button, its caption and the name plate show,
    /// and the give-back button too when a level below exists; without
    /// one, only the prompt.
    void showItemControls(bool shown, bool canGiveBack);
    /// Pops the panel's picture from larger (up) or smaller back to its size.
    void upgradeAnim(bool up);

    eng::Button* getUpgradeBtn() const { return upgradeBtn; }
    eng::Widget* getInfoPanel() const { return infoPanel; }

protected:
    DKupgradeItem();

private:
    void placeCloseButton();
    /// The selected list button and the buy button now show `item`.
    void showChangedItem(sItemdef* item);
    void showNoMoney(eng::Widget* button);

    eng::Button* upgradeBtn = nullptr;  // in the second layout, a child of this window
    eng::Widget* infoPanel = nullptr;   // in the second layout, a child of this window
    eng::Widget* closeButton = nullptr;  // the second layout's, in its "group_right"
};
