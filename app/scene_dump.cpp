#include "app/scene_dump.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/director/director.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/labels/label.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"

namespace rotwatch {

namespace {

// The dynamic class, readable ("eng::Sprite", "DKgame"), as the node has no name of its own.
std::string className(const eng::Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

const std::string* labelText(const eng::Node& node)
{
    if (const auto* label = dynamic_cast<const eng::Label*>(&node)) {
        return &label->getString();
    }
    if (const auto* label = dynamic_cast<const eng::BitmapFontLabel*>(&node)) {
        return &label->getString();
    }
    if (const auto* text = dynamic_cast<const eng::Text*>(&node)) {
        return &text->getString();
    }
    if (const auto* text = dynamic_cast<const eng::TextBMFont*>(&node)) {
        return &text->getString();
    }
    return nullptr;
}

// The node's content rectangle as the window shows it: window pixels, origin
// at the top-left, the box around its four transformed corners, so a script
// can tap its centre.
nlohmann::json windowRect(const eng::Node& node, const eng::Director& director)
{
    const eng::Size size = node.getContentSize();
    const eng::Vec2 corners[] = {{0, 0}, {size.width, 0}, {0, size.height},
                                 {size.width, size.height}};
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
    bool first = true;
    for (const eng::Vec2 corner : corners) {
        const eng::Vec2 p = director.convertToUI(node.convertToWorldSpace(corner));
        minX = first ? p.x : std::min(minX, p.x);
        minY = first ? p.y : std::min(minY, p.y);
        maxX = first ? p.x : std::max(maxX, p.x);
        maxY = first ? p.y : std::max(maxY, p.y);
        first = false;
    }
    return {std::lround(minX), std::lround(minY), std::lround(maxX - minX),
            std::lround(maxY - minY)};
}

nlohmann::json describe(const eng::Node& node, int depth, bool shown,
                        const eng::Director* director)
{
    nlohmann::json entry;
    entry["class"] = className(node);
    entry["tag"] = node.getTag();
    entry["name"] = node.getName();
    entry["position"] = {node.getPositionX(), node.getPositionY()};
    entry["visible"] = node.isVisible();
    // Only where it differs from opaque: a dim or a fade reads at a glance.
    if (node.getOpacity() != 255) {
        entry["opacity"] = node.getOpacity();
    }
    shown = shown && node.isVisible();
    if (shown && director) {
        entry["rect"] = windowRect(node, *director);
    }
    if (const std::string* text = labelText(node)) {
        entry["text"] = *text;
    }
    nlohmann::json children = nlohmann::json::array();
    // Deeper than any real tree; stops a runaway recursion on a broken one.
    if (depth < 256) {
        for (const eng::Node* child : node.getChildren()) {
            children.push_back(describe(*child, depth + 1, shown, director));
        }
    }
    entry["children"] = std::move(children);
    return entry;
}

}  // namespace

std::string dumpSceneJson(const eng::Node& root)
{
    // Replacing invalid UTF-8 keeps a bad label text from failing the whole dump.
    return describe(root, 0, true, eng::Director::get()).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool writeSceneDump(const eng::Node& root, const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out << dumpSceneJson(root) << '\n';
    return static_cast<bool>(out);
}

}  // namespace rotwatch
