#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/menus/DKitemView.h"

namespace eng {
class Armature;
class Button;
class ScrollView;
class Widget;
enum class MovementEventType;
}  // namespace eng

class DKccsSpr;

/// The shop: five categories of items (mercenaries, barricades, snipers,
/// fire support, heroes and their costumes) in a tray that slides sideways
/// when the category changes, the chosen item's details, the purchase
/// button, the Zcoin balance and the animated shop-keeper. Buying goes
/// through the profile, which pays in zstar points or, for items priced -1,
/// in Zcoin.
///
/// While a category changes every category and list button is untouchable,
/// so changes never overlap. When the window leaves the stage it reports
/// once more to its owner with its tag set to 65535 for the moment, so the
/// owner can refresh its balances. Modal.
class DKshop : public DKitemView {
public:
    struct Category {
        int tag;  // button in the info panel
        int group;
        const char* labelName;
        const char* caption;  // UI-text key
    };
    static const Category kCategories[5];

    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKshop* create(const char* layoutFile, const sInven& inven,
                                        const sReport& report);

    ~DKshop() override;

    // eng::Node
    /// Reports to the owner (tag 65535 for the call) and empties the window.
    void onExit() override;

    // DKccsUi
    void onInit() override;

    // DKitemView
    /// The list, then the details of the group, the shop-keeper's group and
    /// the pressed category.
    void updateItems(const sInven& inven) override;
    /// "Image_ItemInfo"/"ScrollView_list".
    eng::ScrollView* getItemScrollView() override;
    /// The root's own "Button_item".
    eng::Widget* getItemBtnForScrollView() override;
    /// Frozen and enlarged to 1.3.
    void setSelectedBtn(eng::Button* button, const char* text, eng::Color3B colour) override;
    void markBtn(eng::Button* button, const char* text, eng::Color3B colour) override;
    /// A help bubble with `text` over a blank price and a greyed icon.
    void soldoutBtn(eng::Button* button, const char* text, eng::Color3B colour) override;
    void setBtn_price(eng::Button* button, sItemdef* item) override;
    /// List items, the purchase button and the category buttons.
    void onItemBtn(eng::Button* button) override;

    void updateZcoinLabel();
    /// The chosen item's details, or the description of `group` (none for 0).
    void updateInfoPanel(int group);
    void purchaseItem(sItemdef* item);
    /// The previous pressed category becomes touchable again, `button` the pressed one.
    void setPushed(eng::Button* button);
    /// Every category button except the pressed one.
    void enableAllCatBtns(bool on);
    void enablePurchaseBtn(bool on);
    /// The BUY picture for on or off, in the player's language.
    static std::string buyPicture(bool on);
    /// The line over BUY says why BUY is off (nothing chosen, owned, at its
    /// maximum, the level below missing, too dear) or PURCHASE when it is on,
    /// and BUY follows it.
    void showPurchaseState(const sItemdef* item);
    void onChangeCategory(int group);
    /// Slides the tray out to the right; returns the seconds it takes.
    float scrolloutItemTray();
    void onChangeCategoryAnimEnd();
    /// Slides the new tray in from the right; returns the seconds it takes.
    float scrollinItemTray();
    void onChangeCategoryAnimComp();
    /// The shop-keeper's idle cycle after each completed movement.
    void onAnimationEvent(eng::Armature* armature, eng::MovementEventType movementType,
                          std::string_view movementName);

    /// The group shown (the shop-keeper's tag).
    int getGroup() const;
    eng::Button* getPushedCatBtn() const { return pushedCatBtn; }
    eng::Button* getPurchaseBtn() const { return purchaseBtn; }
    eng::Widget* getInfoPanel() const { return infoPanel; }
    DKccsSpr* getJimmy() const { return jimmy; }
    int getSlideSound() const { return slideSound; }

protected:
    DKshop();

private:
    eng::Widget* findCategoryBtn(int group) const;
    void playJimmy(const char* movement, int loop);
    /// A pop with `key`'s text whose right edge is at `anchor`'s anchor point.
    void popAt(eng::Widget* anchor, const char* key);
    /// Category buttons and list buttons on or off together with the list.
    void enableTray(bool on);

    // All children of this window, cleared when it leaves the stage.
    eng::Button* pushedCatBtn = nullptr;
    eng::Button* purchaseBtn = nullptr;
    eng::Widget* infoPanel = nullptr;
    DKccsSpr* jimmy = nullptr;
    std::int32_t slideSound = -1;
    // The group shown when there is no shop-keeper to hold it.
    std::int32_t group = 0;
    // The owner's report, kept for the report on leaving (closing clears it).
    sReport exitReport;
};
