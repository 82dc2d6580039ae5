#include "tools/content/layouts/shop_screen.h"

#include <array>

#include "tools/content/layouts/item_list.h"
#include "tools/content/layouts/ui_art.h"
#include "tools/content/layouts/ui_palette.h"
#include "tools/content/layouts/widget_builders.h"

namespace content {

namespace {

constexpr eng::Size kInfo{1010, 530};
constexpr float kTrayBottom = 232;
constexpr float kTrayHeight = 224;
constexpr float kTrayRight = 720;  // the shop-keeper's column lies beyond

struct Category {
    int tag;
    const char* labelName;
    const char* caption;
};

constexpr std::array<Category, 5> kCategories{{
    {66042, "Label_cat_unit", "MERCENARY"},
    {66048, "Label_cat_barr", "BARRICADE"},
    {66046, "Label_cat_sniper", "SNIPER"},
    {66044, "Label_cat_support", "FIRE SUPPORT"},
    {66050, "Label_cat_hero", "HERO"},
}};

WidgetDesc categoryTab(const Category& category, float x)
{
    WidgetDesc tab = pictureButton("Button_" + std::string(category.labelName + 6), category.tag,
                                   art::kShopTabBack, {x, kInfo.height - 44});
    tab.size = eng::Size{150, 56};
    tab.nineSlice = true;
    add(tab, label(category.labelName, category.caption, {75, 28}, 19, palette::kBone));
    return tab;
}

// The chosen item: its picture, name, price and description, or the
// category's description while nothing is chosen.
WidgetDesc detailsPanel()
{
    WidgetDesc details =
        colourPanel("Panel_item_details", {20, 20}, {700, 196}, palette::kNight, 170);
    details.tag = 65929;
    WidgetDesc icon = image("Image_item", art::kEmptySlot, {90, 98});
    icon.tag = 65812;
    add(details, icon);
    add(details, textArea("Label_cat_desc", "", {180, 180}, {500, 160}, 18, palette::kBone));
    add(details,
        label("Label_ItemName", "", {180, 170}, 26, palette::kGold, eng::LayoutHAlign::Left));
    add(details, holder("Panel_coin", -1, {590, 170}, {28, 28}));
    add(details,
        label("Label_ItemPrice", "", {612, 170}, 24, palette::kGold, eng::LayoutHAlign::Left));
    WidgetDesc desc =
        scrollView("ScrollView_desc", {180, 12}, {500, 136}, eng::LayoutScrollDirection::Vertical);
    add(desc, textArea("Label_ItemDesc", "", {0, 136}, {500, 136}, 18, palette::kBone));
    add(details, desc);
    return details;
}

}  // namespace

eng::LayoutFile shopScreen()
{
    WidgetDesc info = frame("Image_ItemInfo", art::kShopBack, {683, 426}, kInfo);
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        add(info, categoryTab(kCategories[i], 90.0f + 158.0f * static_cast<float>(i)));
    }
    WidgetDesc cash = frame("Image_mycash", art::kTextBox, {862, kInfo.height - 44}, {150, 50});
    add(cash, image("", art::kZcoin, {28, 25}));
    add(cash, label("Label_myCash", "0", {54, 25}, 24, palette::kInk, eng::LayoutHAlign::Left));
    add(info, cash);
    // The shop-keeper stands over the purchase button, right of the tray;
    // his feet are at this point.
    add(info, holder("Image_cable", -1, {kTrayRight + 110, kTrayBottom}, {}, {0.5f, 0}));

    // The tray slides sideways when the category changes. It is tall enough
    // for the chosen card, which grows to 1.3 times its size.
    add(info, colourPanel("", {16, kTrayBottom - 4}, {kTrayRight - 12, kTrayHeight + 8},
                          palette::kNight, 120));
    add(info, scrollView("ScrollView_list", {20, kTrayBottom}, {kTrayRight - 20, kTrayHeight},
                         eng::LayoutScrollDirection::Horizontal));
    add(info, detailsPanel());

    add(info, label("Label_purchase", "PURCHASE", {864, 196}, 24, palette::kPurchase));
    WidgetDesc buy = pictureButton("Button_purchase", 65811, art::kShopBuy, {864, 112});
    // The picture carries the word; the empty title is there for its colour,
    // which tells whether the item can be bought.
    buy.font = art::kFont;
    buy.fontSize = 30;
    buy.textColor = {palette::kPurchase.r, palette::kPurchase.g, palette::kPurchase.b, 255};
    add(info, buy);
    add(info, closeButton({kInfo.width - 40, kInfo.height - 14}));

    // The template the tray clones; kept off every screen, since clones copy
    // its visibility.
    WidgetDesc item = itemCardTemplate({683, -700}, {150, 170});
    return makeScreen({info, item});
}

}  // namespace content
