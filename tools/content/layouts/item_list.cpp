/*
 * Builds the item templates and the inventory panel around one of them. Both templates use the
 * same child names, so code that fills an item by name can work with either shape. Places are
 * worked out from the size passed in, while font sizes and small margins stay fixed.
 */
#include "tools/content/layouts/item_list.h"

#include "tools/content/layouts/ui_art.h"
#include "tools/content/layouts/ui_palette.h"

namespace content {

namespace {

constexpr eng::Size kListPanel{440, 520};

}  // namespace

WidgetDesc itemButtonTemplate(eng::Vec2 position, eng::Size size)
{
    WidgetDesc button = textButton("Button_item", -1, "", position, size);
    button.text.clear();
    button.font.clear();
    // The square icon takes the left end, so the text columns start from the height, not the
    // width. At 88 high the icon is 76 wide and centred on x 48, and the name starts at 100.
    const float h = size.height;
    add(button, holder("Button_item_icon", -1, {h * 0.5f + 4, h * 0.5f}, {h - 12, h - 12}));
    add(button, label("Label_item_name", "ITEM", {h + 12, h * 0.66f}, 20, palette::kInk,
                      eng::LayoutHAlign::Left));
    add(button, holder("Panel_coin", -1, {h + 24, h * 0.28f}, {28, 28}));
    add(button, label("Label_item_price", "0", {h + 44, h * 0.28f}, 18, palette::kInk,
                      eng::LayoutHAlign::Left));
    add(button, label("Label_item_qty", "0", {size.width - 14, h * 0.28f}, 20, palette::kBlood,
                      eng::LayoutHAlign::Right));
    return button;
}

WidgetDesc itemCardTemplate(eng::Vec2 position, eng::Size size)
{
    WidgetDesc card = pictureButton("Button_item", -1, art::kShopItemFrame, position);
    card.size = size;
    // The card's size replaces the picture's own; nine-slicing stretches the middle and keeps the
    // frame's corners undistorted.
    card.nineSlice = true;
    const float w = size.width;
    const float h = size.height;
    // Both sides come from the width, which keeps the icon square whatever the card's height.
    add(card, holder("Button_item_icon", -1, {w * 0.5f, h * 0.6f}, {w * 0.5f, w * 0.5f}));
    add(card, label("Label_item_name", "ITEM", {w * 0.5f, h * 0.27f}, 18, palette::kBone));
    add(card, holder("Panel_coin", -1, {w * 0.32f, h * 0.11f}, {26, 26}));
    add(card, label("Label_item_price", "0", {w * 0.32f + 20, h * 0.11f}, 18, palette::kGold,
                    eng::LayoutHAlign::Left));
    add(card, label("Label_item_qty", "0", {w - 14, h - 18}, 18, palette::kGold,
                    eng::LayoutHAlign::Right));
    return card;
}

WidgetDesc itemListPanel(eng::Vec2 position, bool withDescription)
{
    WidgetDesc list = frame("Image_listback", art::kFrame, position, kListPanel);
    list.anchor = eng::Vec2{0, 0};
    const float w = kListPanel.width;
    const float h = kListPanel.height;
    add(list, label("Label_list_title", "INVENTORY", {w * 0.5f, h - 34}, 28, palette::kGold));

    // Only the bottom edge moves. The view's top stays at 520 - 70 = 450, so its height is 280
    // with a description and 426 without.
    const float listBottom = withDescription ? 170 : 24;
    const eng::Size viewSize{w - 40, h - 70 - listBottom};
    WidgetDesc view = scrollView("ScrollView_list", {20, listBottom}, viewSize,
                                 eng::LayoutScrollDirection::Vertical);
    // 48 is half the button's height plus a gap of 4 below the view's top.
    add(view, itemButtonTemplate({viewSize.width * 0.5f, viewSize.height - 48},
                                 {viewSize.width - 8, 88}));
    add(list, view);

    if (withDescription) {
        add(list, colourPanel("", {20, 20}, {w - 40, 136}, palette::kNight, 160));
        WidgetDesc desc = scrollView("ScrollView_desc", {28, 24}, {w - 56, 128},
                                     eng::LayoutScrollDirection::Vertical);
        add(desc, textArea("Label_desc", "", {0, 128}, {w - 56, 128}, 18, palette::kBone));
        add(list, desc);
    }
    WidgetDesc exit = closeButton({w - 18, h - 18}, "btn_exit");
    add(list, exit);
    return list;
}

}  // namespace content
