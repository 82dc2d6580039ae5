#pragma once

#include <cstdint>
#include <vector>

#include "game/menus/DKitemView.h"

/// The owned items that fit one equipment slot, opened beside the slot's
/// button by the mission set-up. Choosing an item marks it "SELECTED",
/// reports the button (the owner equips the item at once) and shows the
/// item's description; the window stays open. Items equipped in another
/// slot are greyed out and cannot be chosen. Modal while on the stage.
class DKinventory : public DKitemView {
public:
    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKinventory* create(const char* layoutFile, const sInven& inven,
                                             const sReport& report);

    ~DKinventory() override;

    // eng::Node
    /// Becomes modal and brings the selected item into view.
    void onEnter() override;
    void onExit() override;

    // DKitemView
    /// As the base; without a report the price text becomes a blank.
    void selectBtn(eng::Button* button, const char* text, eng::Color3B colour) override;
    void onItemBtn(eng::Button* button) override;
    /// The icon with its level badge.
    void setBtn_Icon(eng::Button* button, sItemdef* item) override;
    /// Inventories show no prices.
    void setBtn_price(eng::Button* button, sItemdef* item) override;
    /// Selects this slot's item and greys out the ones equipped elsewhere.
    void setBtn_etc(eng::Button* button, sItemdef* item) override;
    void setTitle(const sInven& inven) override;
    /// The owned items of the group.
    void getItemList(int group, std::vector<sItemdef*>& list) override;
    bool init(const char* layoutFile, const sInven& inven, const sReport& report) override;

    using DKitemView::init;

    /// Puts the item's description under the list.
    virtual void showItemDesc(sItemdef* item);

    int getSlot() const { return slot; }

protected:
    DKinventory();

private:
    std::int32_t slot = -1;
};
