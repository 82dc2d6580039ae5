#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

namespace eng {
class Button;
class ScrollView;
class Widget;
}  // namespace eng

struct sItemdef;

/// What an item-list window lists, passed by value.
struct sInven {
    /// Added to the layout position of the list panel "Image_listback".
    eng::Vec2 pos;
    /// The item group to list.
    std::int32_t group = 0;
    /// The equipment slot being filled, -1 when none.
    std::int32_t slot = -1;
};

/// Tag of the icon image inside an item button's "Button_item_icon".
inline constexpr int TAG_ITEM_ICON = 265526;
/// Tag of the first item button; the rest follow in list order.
inline constexpr int TAG_FIRST_ITEM_BTN = 1001;
/// The info panel of the windows that sell or upgrade items (shop, item
/// upgrades): its own controls carry tags from TAG_FIRST_PANEL_BTN up (lower
/// tags are the list's); TAG_BUY buys and is reported; TAG_INFO_ICON is the
/// item picture shown in it.
inline constexpr int TAG_FIRST_PANEL_BTN = 65001;
inline constexpr int TAG_BUY = 65811;
inline constexpr int TAG_INFO_ICON = 65812;

/// Base of the windows that list items: a scrolling list of clones of one
/// template button ("Button_item"), one selection at a time, and per-button
/// fields (icon, name, price, quantity) filled by overridable operations.
///
/// Item buttons carry tags 1001, 1002, ... in list order and point at their
/// item definition through their user data (owned by the game data, which
/// outlives every window). A released item button goes to `onItemBtn`,
/// which by default reports the button to the owner; closing saves the
/// profile.
class DKitemView : public DKccsUi {
public:
    ~DKitemView() override;

    // DKccsUi
    /// The base placement, then the list panel moved by the window's left
    /// edge and `position`, kept at least 12 inside the right edge.
    void initPosition(eng::Vec2 position) override;
    /// Slides in.
    void onInit() override;
    /// The base click; a released button not tagged 65535 goes to `onItemBtn`.
    void onUiControl(int type, int event, eng::Widget* widget) override;
    /// Saves the profile, then the base close.
    void onClose() override;

    using DKccsUi::init;

    // Derived windows were written against this order; keep it.
    /// Restores the previous selection and selects `button`, which then
    /// shows `text` (a UI-text key, none when null) in the selection colour.
    /// Nothing when `button` is already selected; a null button only
    /// restores and clears the selection.
    virtual void selectBtn(eng::Button* button, const char* text, eng::Color3B colour);
    /// How a newly selected button looks; the base freezes it.
    virtual void setSelectedBtn(eng::Button* button, const char* text, eng::Color3B colour);
    /// Remembers the button's colour, switches its touch off, colours it and
    /// shows `text` as its price.
    virtual void freezeBtn(eng::Button* button, const char* text, eng::Color3B colour);
    /// Colours the button and shows `text` as its price.
    virtual void markBtn(eng::Button* button, const char* text, eng::Color3B colour);
    /// Shows `text` as the price, in red.
    virtual void soldoutBtn(eng::Button* button, const char* text, eng::Color3B colour);
    /// The template the list clones: the list view's "Button_item".
    virtual eng::Widget* getItemBtnForScrollView();
    /// "Image_listback"/"ScrollView_list".
    virtual eng::ScrollView* getItemScrollView();
    /// A released list button; the base reports it to the owner.
    virtual void onItemBtn(eng::Button* button);
    /// A released icon holder; nothing in the base.
    virtual void onItemIconBtn(eng::Widget* button);
    virtual void setBtn_Icon(eng::Button* button, sItemdef* item);
    virtual void setBtn_name(eng::Button* button, sItemdef* item);
    virtual void setBtn_price(eng::Button* button, sItemdef* item);
    virtual void setBtn_Qty(eng::Button* button, sItemdef* item);
    virtual void setBtn_etc(eng::Button* button, sItemdef* item);
    virtual void setTitle(const sInven& inven);
    /// Appends the items to list; the base lists every item of the group.
    virtual void getItemList(int group, std::vector<sItemdef*>& list);
    /// Runs the fillers in order; nothing for a button without an item.
    virtual void updateItemBtn(eng::Button* button);
    /// Rebuilds the list for the group; clears the selection.
    virtual void updateItems(const sInven& inven);
    /// The base window with `inven.pos` as position, then the list.
    virtual bool init(const char* layoutFile, const sInven& inven, const sReport& report);

    /// Touch listener of the icon holders: a release clicks, bounces the
    /// holder and calls `onItemIconBtn`.
    void onIconBtn(eng::Ref* sender, int event);
    /// Empties `holder` and shows currency icon `index` in it (0 zstar,
    /// 1 Zcoin); -10 only empties it.
    static void showCoinIcon(eng::Widget* holder, int index);
    /// The item's level badge (when it has one) under the holder's centre.
    void showUpgradeLevel(eng::Widget* holder, const sItemdef* item);

    /// The item an item button points at, or null.
    static sItemdef* itemOf(const eng::Node* button);
    /// A named descendant of `from` as a text widget, or null.
    static eng::Text* findText(const eng::Widget* from, const char* name);
    /// The item button tagged `tag` in the list, or null.
    eng::Button* findItemBtn(int tag);

    eng::Button* getSelectedBtn() const { return selectedBtn; }
    const std::string& getSavedPrice() const { return savedPrice; }
    eng::Color3B getSavedColor() const { return savedColor; }

protected:
    DKitemView();

    void setSelectedBtnField(eng::Button* button) { selectedBtn = button; }
    void setSavedPrice(const std::string& price) { savedPrice = price; }
    void setSavedColor(eng::Color3B colour) { savedColor = colour; }

private:
    /// A child of the list's inner container; cleared whenever the list is
    /// rebuilt, so it never outlives the buttons.
    eng::Button* selectedBtn = nullptr;
    std::string savedPrice;
    eng::Color3B savedColor = eng::Color3B::White;
    // The list's template button, held: building the list removes it from the view.
    eng::RefPtr<eng::Widget> itemTemplate;
};
