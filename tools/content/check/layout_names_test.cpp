/*
 * Checks that a set of layout files holds the widgets that windows look up in them, so that a
 * renamed, retagged, moved or retyped widget shows up as a test failure. The expectations are a
 * flat table built by small helpers; one test walks it in order, loads each layout through the
 * engine's loader and repeats every lookup by name or tag, inside a parent where one is given. It
 * then compares the tag, kind and position of the widget it got. Three shorter tests load single
 * layouts and check properties the table cannot express: scroll directions and the starting
 * heights of two sliding panels.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/layout_loader.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

// Widget kinds by the description the game's binding reads; "" is any kind,
// '|' separates alternatives.
constexpr const char* kAny = "";
// These strings are compared whole with what getDescription() returns, so each must match the
// engine's spelling exactly. "Label" does not accept a "LabelBMFont" widget, nor the other way
// round.
constexpr const char* kButton = "Button";
constexpr const char* kText = "Label";
constexpr const char* kBitmapText = "LabelBMFont";
constexpr const char* kImage = "ImageView";
constexpr const char* kPanel = "Panel";
// Used where either kind will do; kindMatches splits the string at the bar, so there must be no
// spaces around it.
constexpr const char* kImageOrPanel = "ImageView|Panel";
constexpr const char* kScroll = "ScrollView";
constexpr const char* kBar = "LoadingBar";

// Where the widget must be: anywhere, a direct child of the root, or found
// inside (or directly inside) another widget, named or "#tag".
enum class Place { Anywhere, RootChild, Inside, ChildOf };

// One expected lookup. The rows are filled by position in the `need` helper, so the order of the
// fields matters. A row with an empty name must carry a tag, since the tag is then the only key;
// Inside and ChildOf need a parent, because the search starts from that widget.
struct Required {
    std::string layout;
    std::string name;  // "" when looked up by tag only
    int tag = -1;      // -1: looked up by name only, its tag unchecked
    std::string kind;
    Place place = Place::Anywhere;
    std::string parent;
};

// Names a row in the failure trace, falling back to the tag when there is no name: the third title
// row reads "ui/rw_title_1.json #65638", and a row with a parent gets a tail such as " in
// Panel_profile".
std::string describe(const Required& r)
{
    std::string text = r.layout + " " + (r.name.empty() ? "#" + std::to_string(r.tag) : r.name);
    if (!r.parent.empty()) {
        text += " in " + r.parent;
    }
    return text;
}

// Everything the windows look up in their layouts, by name or tag, with the
// kind they cast it to and where they look for it.
std::vector<Required> requiredWidgets()
{
    // Rows of one layout stand together, because the test reloads the layout whenever the path
    // changes from one row to the next. Mixing layouts would still give right results but would
    // load the same files again and again.
    std::vector<Required> all;
    auto need = [&](const std::string& layout, const std::string& name, int tag, const char* kind,
                    Place place = Place::Anywhere, const std::string& parent = {}) {
        // Callers pass the bare layout name; the folder and extension are added here, so a caller
        // that wrote "ui/" itself would get a path with the folder twice.
        all.push_back({"ui/" + layout + ".json", name, tag, kind, place, parent});
    };
    // Adds one row per tag, with `last` included. First 1000, last 1070 and step 10 give the eight
    // tags 1000, 1010 and so on up to 1070. The step must be positive or the loop would not end.
    auto needTags = [&](const std::string& layout, int first, int last, int step, const char* kind,
                        Place place, const std::string& parent) {
        for (int tag = first; tag <= last; tag += step) {
            need(layout, "", tag, kind, place, parent);
        }
    };
    // The tower buttons are numbered kind * 100 + 1 to 5, so the four kinds give 101-105, 201-205,
    // 301-305 and 401-405: twenty buttons in all.
    auto needTowerTree = [&](const std::string& layout, Place place, const std::string& parent) {
        for (int kind = 1; kind <= 4; ++kind) {
            needTags(layout, kind * 100 + 1, kind * 100 + 5, 1, kButton, place, parent);
        }
    };
    // These parts are searched for inside Button_item and not from the root, as each clone of the
    // template carries the same names. Place::Inside lets them sit at any depth within the button.
    auto needItemButton = [&](const std::string& layout) {
        for (const char* name : {"Label_item_name", "Label_item_price", "Label_item_qty"}) {
            need(layout, name, -1, kText, Place::Inside, "Button_item");
        }
        need(layout, "Button_item_icon", -1, kAny, Place::Inside, "Button_item");
        need(layout, "Panel_coin", -1, kAny, Place::Inside, "Button_item");
    };
    // Pins the nesting of a scrolling item list: the frame holds the scroll view, and the scroll
    // view holds the template button. Each parent is itself found from the root by name, so those
    // names have to lead to the right widget from there.
    auto needItemList = [&](const std::string& layout) {
        need(layout, "Image_listback", -1, kImageOrPanel);
        need(layout, "ScrollView_list", -1, kScroll, Place::ChildOf, "Image_listback");
        need(layout, "Button_item", -1, kButton, Place::ChildOf, "ScrollView_list");
        needItemButton(layout);
        need(layout, "Label_list_title", -1, kText, Place::ChildOf, "Image_listback");
        need(layout, "btn_exit", -1, kButton, Place::ChildOf, "Image_listback");
    };

    const std::string title = "rw_title_1";
    // RootChild is stricter than a plain lookup: the picture would still be found if it were
    // nested deeper, but the row would fail.
    need(title, "back", -1, kImage, Place::RootChild);
    // With both a name and a tag, the widget is found by name and its tag is then compared, so
    // this row fails if either one changes.
    need(title, "Button_start", 1007, kButton);
    need(title, "", 65638, kButton, Place::RootChild);
    need(title, "Panel_profile", -1, kPanel, Place::RootChild);
    need(title, "Button_profile1", 65632, kButton, Place::Inside, "Panel_profile");
    need(title, "Button_profile2", 65634, kButton, Place::Inside, "Panel_profile");
    need(title, "Button_profile3", 65636, kButton, Place::Inside, "Panel_profile");
    need(title, "Panel_back", -1, kPanel, Place::RootChild);
    need(title, "", 65639, kButton);
    need(title, "", 65640, kButton);

    const std::string worldMap = "rw_mapback_1";
    need(worldMap, "Image_back", -1, kImage);
    for (int area = 1; area <= 5; ++area) {
        // Location tags are area * 10 + spot, from 11-15 for the first area to 51-55 for the
        // fifth, 25 holders in all. Each must be a direct child of Image_back, and any kind of
        // widget will do.
        needTags(worldMap, area * 10 + 1, area * 10 + 5, 1, kAny, Place::ChildOf, "Image_back");
    }
    need(worldMap, "map_icon", -1, kAny, Place::ChildOf, "Image_back");
    need(worldMap, "map_cursor", -1, kAny, Place::ChildOf, "Image_back");
    need(worldMap, "", 39305, kButton);

    const std::string mapMenu = "rw_mapmenu_1";
    need(mapMenu, "group_right", -1, kAny, Place::RootChild);
    need(mapMenu, "group_left", -1, kAny, Place::RootChild);
    for (int tag : {101, 102, 103}) {
        need(mapMenu, "", tag, kButton, Place::Inside, "group_right");
        // The caption tag 69000 is the same in each of these buttons, so a search from the root
        // could return another button's caption. Starting from "#101", "#102" or "#103" ties each
        // caption to its own button.
        need(mapMenu, "", 69000, kText, Place::ChildOf, "#" + std::to_string(tag));
    }
    need(mapMenu, "Button_player", -1, kButton, Place::ChildOf, "group_left");
    need(mapMenu, "Label_cash", -1, kText, Place::ChildOf, "Button_player");
    need(mapMenu, "Button_star", -1, kButton, Place::ChildOf, "group_left");
    need(mapMenu, "Label_star", -1, kText, Place::ChildOf, "Button_star");
    need(mapMenu, "Panel_mapview_pos", -1, kAny, Place::ChildOf, "group_left");
    for (int tag : {100, 104, 150, 65694}) {
        need(mapMenu, "", tag, kButton);
    }

    const std::string setup = "rw_start_setup2";
    needTags(setup, 100, 107, 1, kButton, Place::RootChild, {});
    // The eight labels step by 10 while the eight buttons above step by 1, so button 100 + n goes
    // with label 1000 + 10 * n if the two runs are paired in order.
    needTags(setup, 1000, 1070, 10, kText, Place::Anywhere, {});
    needTags(setup, 2000, 2002, 1, kButton, Place::Anywhere, {});
    need(setup, "", 65713, kButton);
    need(setup, "", 65535, kButton);
    need(setup, "cursor_dif", -1, kAny);
    for (const char* name :
         {"Label_item_dif", "Label_item_main", "Label_item_extra", "Label_start"}) {
        need(setup, name, -1, kText);
    }
    need(setup, "Panel_map", -1, kPanel);
    need(setup, "ScrollView_brief", -1, kScroll);
    need(setup, "Label_1st_obj", -1, kText, Place::ChildOf, "ScrollView_brief");
    for (const char* name : {"Image_dif0", "Image_dif1", "Image_dif2"}) {
        need(setup, name, -1, kAny);
    }

    const std::string inventory = "rw_inventory_desc_1";
    needItemList(inventory);
    // needItemList has already asked for btn_exit as a child of the list frame, but without a tag;
    // this second row adds the tag check for this layout alone.
    need(inventory, "btn_exit", 65535, kButton);
    need(inventory, "ScrollView_desc", -1, kScroll, Place::ChildOf, "Image_listback");
    need(inventory, "Label_desc", -1, kText, Place::ChildOf, "ScrollView_desc");

    needItemList("rw_inventory_1");

    const std::string upgradeItem = "rw_upgrade_item_1";
    need(upgradeItem, "Image_ItemInfo", -1, kImageOrPanel);
    need(upgradeItem, "", 65812, kImage, Place::Inside, "Image_ItemInfo");
    for (const char* name : {"Label_ItemName", "Label_ItemDesc", "Label_upgrade"}) {
        need(upgradeItem, name, -1, kText);
    }
    need(upgradeItem, "Button_upgrade", 65811, kButton);
    need(upgradeItem, "Image_coin", -1, kImage, Place::ChildOf, "Button_upgrade");
    need(upgradeItem, "Label_cost", -1, kText, Place::ChildOf, "Button_upgrade");
    need(upgradeItem, "", 65987, kButton);
    need(upgradeItem, "group_right", -1, kAny, Place::RootChild);
    need(upgradeItem, "", 65535, kButton, Place::Inside, "group_right");

    const std::string select = "rw_upgrade_select_1";
    need(select, "Panel_root", -1, kPanel, Place::RootChild);
    need(select, "Label_title", -1, kText, Place::Inside, "Panel_root");
    need(select, "", 101, kButton, Place::Inside, "Panel_root");
    need(select, "", 301, kButton, Place::Inside, "Panel_root");
    // The close button moves with the menu it closes.
    need(select, "", 65535, kButton, Place::Inside, "Panel_root");

    need("rw_panel_common_1", "Panel_jimmy", -1, kAny);
    need("rw_panel_common_1", "Label_cash", -1, kText);

    const std::string tree = "rw_upgrade_tower_1";
    // The empty parent makes the search start at the root, so the tree may sit anywhere in this
    // layout. The encyclopedia's tower layout asks for the same tags inside Panel_root instead.
    needTowerTree(tree, Place::Anywhere, {});
    needTags(tree, 8002, 8005, 1, kButton, Place::Anywhere, {});
    need(tree, "", 65609, kButton);
    need(tree, "", 65535, kButton);
    need(tree, "cursor", -1, kAny);
    need(tree, "point", -1, kText);
    for (const char* name : {"Label_title", "Label_gun", "Label_molotov", "Label_mine",
                             "Label_barracks", "Label_basecamp"}) {
        need(tree, name, -1, kText);
    }

    const std::string shop = "rw_shop_2";
    // Here the template hangs directly from the root and not from the scroll view, which is why
    // the shop lists its parts one by one and does not use needItemList.
    need(shop, "Button_item", -1, kButton, Place::RootChild);
    needItemButton(shop);
    need(shop, "Image_ItemInfo", -1, kImageOrPanel);
    for (int tag : {66042, 66048, 66046, 66044, 66050}) {
        need(shop, "", tag, kButton, Place::Inside, "Image_ItemInfo");
    }
    for (const char* name :
         {"Label_cat_unit", "Label_cat_barr", "Label_cat_sniper", "Label_cat_support",
          "Label_cat_hero", "Label_purchase", "Label_myCash"}) {
        need(shop, name, -1, kText);
    }
    need(shop, "Image_cable", -1, kAny);
    need(shop, "ScrollView_list", -1, kScroll, Place::ChildOf, "Image_ItemInfo");
    need(shop, "", 65929, kPanel);
    // The panel is known by tag only, so its contents name it as "#65929"; find() turns that back
    // into a tag lookup.
    need(shop, "", 65812, kImage, Place::Inside, "#65929");
    for (const char* name : {"Label_cat_desc", "Label_ItemName", "Label_ItemPrice"}) {
        need(shop, name, -1, kText, Place::Inside, "#65929");
    }
    need(shop, "Panel_coin", -1, kAny, Place::Inside, "#65929");
    need(shop, "ScrollView_desc", -1, kScroll, Place::Inside, "#65929");
    need(shop, "Label_ItemDesc", -1, kText, Place::ChildOf, "ScrollView_desc");
    need(shop, "Button_purchase", 65811, kButton);
    need(shop, "", 65535, kButton);

    const std::string wiki = "rw_wiki_1";
    need(wiki, "Panel_root", -1, kPanel, Place::RootChild);
    for (int tag : {66119, 66121, 66125, 66123}) {
        need(wiki, "", tag, kButton, Place::Inside, "Panel_root");
    }
    need(wiki, "group_right", -1, kAny, Place::RootChild);
    need(wiki, "", 65535, kButton, Place::Inside, "group_right");

    const std::string wikiTower = "rw_wiki_tower_1";
    need(wikiTower, "Panel_root", -1, kPanel, Place::RootChild);
    needTowerTree(wikiTower, Place::Inside, "Panel_root");
    need(wikiTower, "", 66124, kButton);
    for (const char* name :
         {"Label_title", "Label_gun", "Label_molotov", "Label_mine", "Label_barracks"}) {
        need(wikiTower, name, -1, kText);
    }
    need(wikiTower, "cursor", -1, kAny);
    need(wikiTower, "", 65535, kButton);

    const std::string wikiUnit = "rw_wiki_unit_1";
    need(wikiUnit, "Panel_root", -1, kPanel, Place::RootChild);
    // Fifteen buttons, 101 to 115. These tags overlap the tower tags of other layouts, which does
    // no harm because each lookup stays within one loaded layout.
    needTags(wikiUnit, 101, 115, 1, kButton, Place::Inside, "Panel_root");
    need(wikiUnit, "Label_title", -1, kText);
    need(wikiUnit, "", 65782, kButton);
    need(wikiUnit, "", 65784, kButton);
    need(wikiUnit, "cursor", -1, kAny);
    need(wikiUnit, "", 65535, kButton);

    const std::string unitInfo = "rw_unit_info_1";
    need(unitInfo, "Image_listback", -1, kImageOrPanel);
    need(unitInfo, "Label_unit_name", -1, kText, Place::Inside, "Image_listback");
    need(unitInfo, "Label_ability", -1, kText, Place::Inside, "Image_listback");
    const std::pair<const char*, int> stats[] = {{"Button_hp", 66027},    {"Button_dmg", 66037},
                                                 {"Button_dmg_b", 66041}, {"Button_def_p", 66033},
                                                 {"Button_def_m", 66035}, {"Button_spd", 66039}};
    // Both halves of each pair count: the button is found by its name, and its tag must then equal
    // the number beside it.
    for (const auto& [name, tag] : stats) {
        need(unitInfo, name, tag, kButton, Place::Inside, "Image_listback");
    }
    need(unitInfo, "ScrollView_desc", -1, kScroll, Place::Inside, "Image_listback");
    need(unitInfo, "Label_unit_desc", -1, kText, Place::ChildOf, "ScrollView_desc");
    need(unitInfo, "", 66016, kButton);

    need("rw_wiki_toons_1", "Panel_root", -1, kPanel, Place::RootChild);
    needTags("rw_wiki_toons_1", 1001, 1007, 1, kButton, Place::Inside, "Panel_root");
    need("rw_wiki_toons_1", "", 65535, kButton);

    const std::string tip = "rw_tip_window_1";
    need(tip, "Image_screen", -1, kImage);
    need(tip, "Panel_scr", -1, kAny, Place::ChildOf, "Image_screen");
    need(tip, "Image_screen_", -1, kImage, Place::ChildOf, "Image_screen");
    for (int tag : {66066, 66068, 65535}) {
        need(tip, "", tag, kButton);
    }

    const std::string options = "rw_option_1";
    need(options, "group_right", -1, kAny, Place::RootChild);
    need(options, "", 65708, kButton, Place::Inside, "group_right");
    // Each volume panel must be a direct child of its own button, so swapping the two panels
    // between 65708 and 65710 would fail.
    need(options, "Panel_vol_bgm", -1, kPanel, Place::ChildOf, "#65708");
    need(options, "", 65710, kButton, Place::Inside, "group_right");
    need(options, "Panel_vol_eff", -1, kPanel, Place::ChildOf, "#65710");

    const std::string hud = "rw_main_ui_1";
    need(hud, "ProgressBar_hp", -1, kBar);
    // These must be bitmap-font labels; an ordinary "Label" with the right name would be found and
    // then rejected for its kind.
    for (const char* name : {"txt_hp", "txt_gold", "txt_time", "txt_wave"}) {
        need(hud, name, -1, kBitmapText);
    }
    need(hud, "txt_info1", -1, kAny);
    need(hud, "icon_gold", -1, kImage);
    need(hud, "icon_hp", -1, kImage);

    const std::string result = "rw_result_1";
    need(result, "Panel_clear_root", -1, kPanel);
    need(result, "Label_result", -1, kText, Place::Inside, "Panel_clear_root");
    for (int tag : {66099, 66097, 66101}) {
        need(result, "", tag, kImage, Place::Inside, "Panel_clear_root");
    }
    // Only buttons report taps, and these show the reward descriptions.
    need(result, "", 66114, kButton, Place::Inside, "Panel_clear_root");
    // The text must hang directly from its button, so the row fails if a layout edit leaves the
    // caption beside the button and not in it.
    need(result, "", 66115, kText, Place::ChildOf, "#66114");
    need(result, "", 66132, kButton, Place::Inside, "Panel_clear_root");
    need(result, "", 66133, kText, Place::ChildOf, "#66132");
    need(result, "Panel_fail_root", -1, kPanel);
    need(result, "Label_result_f", -1, kText, Place::Inside, "Panel_fail_root");
    for (const char* name :
         {"Label_score", "Label_score_", "Label_time", "Label_time_", "Label_reward"}) {
        need(result, name, -1, kText);
    }
    need(result, "", 1001, kButton);
    need(result, "", 65535, kButton);
    return all;
}

// Resolves the parent column of a row: "#65929" becomes a search for tag 65929, and anything else
// is taken as a name. What follows '#' must be a number, as std::stoi throws otherwise. The result
// is null when nothing matches, and the caller checks for that.
eng::Widget* find(const eng::Widget& scope, const std::string& nameOrTag)
{
    if (!nameOrTag.empty() && nameOrTag.front() == '#') {
        return scope.findChildByTag(std::stoi(nameOrTag.substr(1)));
    }
    return scope.findChildByName(nameOrTag);
}

// The widget that holds `widget` as the layout gives it: a scroll view's
// children sit in its inner container.
const eng::Node* layoutParent(const eng::Widget& widget)
{
    // Without the step over the inner container, a ChildOf row such as Label_desc in
    // ScrollView_desc would compare the container with the scroll view and fail on a correct
    // layout. The grandparent counts only if it is a scroll view whose inner container is this
    // very parent; otherwise the direct parent is returned, which is null for a widget that has
    // none.
    const eng::Node* parent = widget.getParent();
    if (parent && parent->getParent()) {
        if (const auto* view = dynamic_cast<const eng::ScrollView*>(parent->getParent());
            view && view->getInnerContainer() == parent) {
            return view;
        }
    }
    return parent;
}

// Accepts a description that equals one whole alternative. For "Panel" against "ImageView|Panel",
// the first pass compares "ImageView" and fails, drops those nine characters and the bar, and the
// second pass matches the remaining "Panel".
bool kindMatches(std::string_view description, std::string_view kinds)
{
    if (kinds.empty()) {
        return true;
    }
    while (true) {
        const std::size_t bar = kinds.find('|');
        // When no bar is left, `bar` is npos and substr takes the rest of the string, so the last
        // or only alternative needs no code of its own.
        if (kinds.substr(0, bar) == description) {
            return true;
        }
        // This has to come before the prefix is removed: npos + 1 wraps to 0, so nothing would be
        // cut off and the loop would never end.
        if (bar == std::string_view::npos) {
            return false;
        }
        kinds.remove_prefix(bar + 1);
    }
}

using ContentPackLayoutNames = PackTest;

// Runs the rows in table order. A layout, parent or widget that cannot be found ends the test at
// once, as nothing further can be checked on it, so later rows are not reached until that is put
// right. A wrong tag, kind or place is only recorded, and the walk goes on.
TEST_F(ContentPackLayoutNames, EveryWidgetTheWindowsLookUpIsThereWithItsKindAndPlace)
{
    std::string loadedPath;
    eng::Widget* root = nullptr;
    for (const Required& required : requiredWidgets()) {
        SCOPED_TRACE(describe(required));
        // Consecutive rows share one loaded tree; `root` and `loadedPath` must change together, or
        // rows would be checked against the wrong layout.
        if (required.layout != loadedPath) {
            root = eng::LayoutLoader::createFromFile(required.layout);
            loadedPath = required.layout;
        }
        ASSERT_NE(root, nullptr);
        const eng::Widget* scope = root;
        // For Place::Inside this is the whole position check: the search below starts at the
        // parent, so a widget outside it is not found. That is why Inside has no branch of its own
        // further down.
        if (!required.parent.empty()) {
            scope = find(*root, required.parent);
            ASSERT_NE(scope, nullptr) << "no " << required.parent;
        }
        const eng::Widget* widget = required.name.empty() ? scope->findChildByTag(required.tag)
                                                          : scope->findChildByName(required.name);
        ASSERT_NE(widget, nullptr);
        // A row with no name was already found by its tag, and -1 means that the tag does not
        // matter, so only rows with both are compared.
        if (!required.name.empty() && required.tag >= 0) {
            EXPECT_EQ(widget->getTag(), required.tag);
        }
        EXPECT_TRUE(kindMatches(widget->getDescription(), required.kind))
            << widget->getDescription() << " is not " << required.kind;
        // The recursive search returns a widget at any depth, so direct parentage needs this
        // separate comparison, made through layoutParent so that children of scroll views count as
        // direct.
        if (required.place == Place::RootChild) {
            EXPECT_EQ(layoutParent(*widget), root);
        } else if (required.place == Place::ChildOf) {
            EXPECT_EQ(layoutParent(*widget), scope);
        }
    }
}

// The table checks only that ScrollView_list is a scroll view, so the direction is tested here:
// the two inventory lists must run vertically and the shop's horizontally.
TEST_F(ContentPackLayoutNames, ItemListsScrollTheWayTheirWindowsSlideThem)
{
    const std::pair<const char*, eng::ScrollView::Direction> lists[] = {
        {"ui/rw_inventory_desc_1.json", eng::ScrollView::Direction::Vertical},
        {"ui/rw_inventory_1.json", eng::ScrollView::Direction::Vertical},
        {"ui/rw_shop_2.json", eng::ScrollView::Direction::Horizontal},
    };
    for (const auto& [path, direction] : lists) {
        SCOPED_TRACE(path);
        eng::Widget* root = eng::LayoutLoader::createFromFile(path);
        // The cast gives null both when the name is absent and when the widget is of another kind,
        // so the one check below covers both cases.
        const auto* view =
            dynamic_cast<const eng::ScrollView*>(root->findChildByName("ScrollView_list"));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getDirection(), direction);
    }
}

// The upgrade menu shows itself by setting its panel's y back to 0 and
// hides it at 900; starting anywhere else would make the menu jump.
TEST_F(ContentPackLayoutNames, UpgradeMenuPanelStartsWhereItIsShown)
{
    eng::Widget* root = eng::LayoutLoader::createFromFile("ui/rw_upgrade_select_1.json");
    const eng::Widget* widget = root->findChildByName("Panel_root");
    ASSERT_NE(widget, nullptr);
    // The comparison is exact, so even a small offset in the layout fails.
    EXPECT_EQ(widget->getPosition().y, 0);
}

// The slot panel counts as closed while it lies above the window's top, so
// it must start above the top of the tallest supported screen.
TEST_F(ContentPackLayoutNames, TitleSlotPanelStartsAboveEverySupportedScreen)
{
    eng::Widget* root = eng::LayoutLoader::createFromFile("ui/rw_title_1.json");
    // The 156 below is half the difference between the two heights, (1080 - 768) / 2, which puts
    // the limit at 1236. The comparison is strict, so a panel at exactly 1236 fails. A taller
    // supported screen or another design height would call for new numbers here.
    const eng::Widget* slots = root->findChildByName("Panel_profile");
    ASSERT_NE(slots, nullptr);
    // A 768-high design on a 1080-high window: the root sits 156 lower.
    EXPECT_GT(slots->getPosition().y, 1080 + 156);
}

}  // namespace

}  // namespace content::check
