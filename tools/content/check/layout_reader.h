#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formats/layout_json.h"

namespace eng {
class FileUtils;
}

namespace content::check {

/// Every layout file the game opens.
const std::vector<std::string>& gameLayoutPaths();

/// The layout at `path` in the pack, parsed by the engine's reader; nullopt
/// (with the reason in `error`) when it is missing or refused.
std::optional<eng::LayoutFile> readPackLayout(const eng::FileUtils& files, std::string_view path,
                                              std::string* error = nullptr);

/// Calls `visit` on every widget below and including `widget`, depth first;
/// `insideTemplate` is true inside an item-button template ("Button_item"),
/// whose children the game looks up only within each clone.
void forEachWidget(
    const eng::LayoutWidgetDesc& widget,
    const std::function<void(const eng::LayoutWidgetDesc&, bool insideTemplate)>& visit);

}  // namespace content::check
