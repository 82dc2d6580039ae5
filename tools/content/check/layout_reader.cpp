/*
 * Supplies the content checks with the fixed list of layout paths, a reader that turns one path
 * into a parsed layout, and a walk over a parsed widget tree. A path from the list goes through
 * the reader, and a widget of the resulting layout can then be handed to the walk. Nothing is kept
 * between calls except the path list, which is built on first use.
 */
#include "tools/content/check/layout_reader.h"

#include "engine/files/file_utils.h"

namespace content::check {

namespace {

void walk(const eng::LayoutWidgetDesc& widget, bool insideTemplate,
          const std::function<void(const eng::LayoutWidgetDesc&, bool)>& visit)
{
    visit(widget, insideTemplate);
    // The flag is worked out for the children, so an outermost "Button_item" is itself visited
    // with false; once true it holds for the whole subtree.
    const bool childrenInside = insideTemplate || widget.name == "Button_item";
    for (const eng::LayoutWidgetDesc& child : widget.children) {
        walk(child, childrenInside, visit);
    }
}

}  // namespace

const std::vector<std::string>& gameLayoutPaths()
{
    static const std::vector<std::string> paths = {
        "ui/rw_title_1.json",         "ui/rw_mapback_1.json",        "ui/rw_mapmenu_1.json",
        "ui/rw_start_setup2.json",    "ui/rw_inventory_desc_1.json", "ui/rw_inventory_1.json",
        "ui/rw_upgrade_item_1.json",  "ui/rw_upgrade_select_1.json", "ui/rw_panel_common_1.json",
        "ui/rw_upgrade_tower_1.json", "ui/rw_shop_2.json",           "ui/rw_wiki_1.json",
        "ui/rw_wiki_tower_1.json",    "ui/rw_wiki_unit_1.json",      "ui/rw_unit_info_1.json",
        "ui/rw_wiki_toons_1.json",    "ui/rw_tip_window_1.json",     "ui/rw_option_1.json",
        "ui/rw_main_ui_1.json",       "ui/rw_result_1.json",
    };
    return paths;
}

std::optional<eng::LayoutFile> readPackLayout(const eng::FileUtils& files, std::string_view path,
                                              std::string* error)
{
    const std::optional<std::string> text = files.getStringFromFile(path);
    if (!text) {
        if (error) {
            *error = "missing";
        }
        return std::nullopt;
    }
    eng::LayoutParseResult parsed = eng::parseLayoutJson(*text);
    if (!parsed.layout && error) {
        *error = parsed.error;
    }
    return std::move(parsed.layout);
}

void forEachWidget(
    const eng::LayoutWidgetDesc& widget,
    const std::function<void(const eng::LayoutWidgetDesc&, bool insideTemplate)>& visit)
{
    walk(widget, false, visit);
}

}  // namespace content::check
