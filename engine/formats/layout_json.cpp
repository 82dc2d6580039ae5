/*
 * Turns layout text into a tree of widget descriptions and back. parseLayoutJson checks the
 * document's head, then hands the root to a WidgetReader, which fills one LayoutWidgetDesc per
 * JSON object and calls itself for the children. The reader keeps the first error with its path,
 * and the parser returns either an error or a whole layout, not a partial one. Writing goes
 * through widgetJson, which leaves out plain fields equal to their defaults. Both directions share
 * the name tables below.
 */
#include "engine/formats/layout_json.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/formats/json_numbers.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// Searched both ways: readWidget looks up the name, layoutWidgetTypeName the value. A kind without
// an entry is refused when read and written as "Widget". The array size must match the entries, or
// a spare slot would pair Widget with an empty name.
constexpr std::array<std::pair<LayoutWidgetType, std::string_view>, 11> kTypeNames{{
    {LayoutWidgetType::Widget, "Widget"},
    {LayoutWidgetType::Panel, "Panel"},
    {LayoutWidgetType::Button, "Button"},
    {LayoutWidgetType::Text, "Text"},
    {LayoutWidgetType::TextBMFont, "TextBMFont"},
    {LayoutWidgetType::ImageView, "ImageView"},
    {LayoutWidgetType::ScrollView, "ScrollView"},
    {LayoutWidgetType::Slider, "Slider"},
    {LayoutWidgetType::CheckBox, "CheckBox"},
    {LayoutWidgetType::LoadingBar, "LoadingBar"},
    {LayoutWidgetType::TextField, "TextField"},
}};

// Entries stand in the order of their enum's values, because readEnum hands back the index for a
// cast and widgetJson indexes by the value. "right" is index 2, LayoutHAlign::Right. Reordering
// one side alone changes what files mean.
constexpr std::array<std::string_view, 3> kHAlignNames{"left", "center", "right"};
constexpr std::array<std::string_view, 3> kVAlignNames{"top", "center", "bottom"};
constexpr std::array<std::string_view, 4> kDirectionNames{"none", "vertical", "horizontal", "both"};

// Coordinates beyond this are data errors, not layouts.
constexpr double kMaxCoordinate = 1.0e6;

/// Reads one widget object; the first problem met ends the read.
class WidgetReader {
public:
    // The message doubles as the failure flag; fail() puts ": " in it, so a recorded failure is
    // never an empty string.
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    // Records the problem unless one is already held, and returns false so that callers can write
    // `return fail(...)`. Keeping the first matters because readWidget reads on after a bad field,
    // and later failures must not replace its message.
    bool fail(const std::string& path, std::string_view message)
    {
        if (m_error.empty()) {
            m_error = path + ": " + std::string(message);
        }
        return false;
    }

    bool readWidget(const Json& object, const std::string& path, int depth, LayoutWidgetDesc& out);

private:
    // These readers share one contract: a missing key is a success that leaves `out` as it was,
    // while a present key of the wrong kind, null included, goes to fail(). True therefore does
    // not mean that a value was found.
    bool readString(const Json& object, const char* key, const std::string& path, std::string& out);
    bool readBool(const Json& object, const char* key, const std::string& path, bool& out);
    bool readInt(const Json& object, const char* key, const std::string& path, int& out, int min,
                 int max);
    bool readFloat(const Json& object, const char* key, const std::string& path, float& out,
                   double min = -kMaxCoordinate, double max = kMaxCoordinate);
    bool readFloats(const Json& object, const char* key, const std::string& path, float* out,
                    std::size_t count, double min = -kMaxCoordinate, double max = kMaxCoordinate);
    bool readByte(const Json& object, const char* key, const std::string& path, std::uint8_t& out);
    bool readBytes(const Json& object, const char* key, const std::string& path, std::uint8_t* out,
                   std::size_t minCount, std::size_t maxCount);
    template <std::size_t N>
    bool readEnum(const Json& object, const char* key, const std::string& path,
                  const std::array<std::string_view, N>& names, int& out);

    std::string m_error;
};

std::string field(const std::string& path, const char* key) { return path + "." + key; }

bool WidgetReader::readString(const Json& object, const char* key, const std::string& path,
                              std::string& out)
{
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    if (!it->is_string()) {
        return fail(field(path, key), "expected a string");
    }
    out = it->get_ref<const std::string&>();
    return true;
}

bool WidgetReader::readBool(const Json& object, const char* key, const std::string& path, bool& out)
{
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    if (!it->is_boolean()) {
        return fail(field(path, key), "expected true or false");
    }
    out = it->get<bool>();
    return true;
}

bool WidgetReader::readInt(const Json& object, const char* key, const std::string& path, int& out,
                           int min, int max)
{
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    switch (readJsonInteger(*it, min, max, out)) {
        case JsonNumberCheck::Ok:
            return true;
        case JsonNumberCheck::WrongType:
            return fail(field(path, key), "expected an integer");
        case JsonNumberCheck::OutOfRange:
            break;
    }
    return fail(field(path, key), "out of range");
}

// Reads exactly `count` numbers, or a bare number when `count` is 1. Elements are written as they
// pass, so a failure at the third of four leaves the first two changed; readWidget therefore
// passes scratch arrays and copies them only on true.
bool WidgetReader::readFloats(const Json& object, const char* key, const std::string& path,
                              float* out, std::size_t count, double min, double max)
{
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    const Json* values = &*it;
    // A bare number is wrapped in a one-element array so that the loop below serves both forms; a
    // file value of [5] becomes [[5]] and is refused. `single` lives outside the if because
    // `values` points to it until the end.
    Json single;
    if (count == 1) {
        single = Json::array({*it});
        values = &single;
    }
    if (!values->is_array() || values->size() != count) {
        return fail(field(path, key),
                    count == 1 ? "expected a number"
                               : "expected an array of " + std::to_string(count) + " numbers");
    }
    for (std::size_t i = 0; i < count; ++i) {
        switch (readJsonNumber((*values)[i], min, max, out[i])) {
            case JsonNumberCheck::Ok:
                break;
            case JsonNumberCheck::WrongType:
                return fail(field(path, key), "expected numbers");
            case JsonNumberCheck::OutOfRange:
                return fail(field(path, key), "out of range");
        }
    }
    return true;
}

bool WidgetReader::readFloat(const Json& object, const char* key, const std::string& path,
                             float& out, double min, double max)
{
    return readFloats(object, key, path, &out, 1, min, max);
}

bool WidgetReader::readByte(const Json& object, const char* key, const std::string& path,
                            std::uint8_t& out)
{
    // Goes through int so that readInt can check 0..255 before the narrowing; 256 would otherwise
    // wrap to 0. Starting from `out` makes a missing key write the same byte back.
    int value = out;
    if (!readInt(object, key, path, value, 0, 255)) {
        return false;
    }
    out = static_cast<std::uint8_t>(value);
    return true;
}

// Writes only as many bytes as the array holds: with limits 3 and 4, a three-element array leaves
// out[3] as the caller set it. Bytes ahead of a bad element are already written.
bool WidgetReader::readBytes(const Json& object, const char* key, const std::string& path,
                             std::uint8_t* out, std::size_t minCount, std::size_t maxCount)
{
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    if (!it->is_array() || it->size() < minCount || it->size() > maxCount) {
        return fail(field(path, key), "expected an array of " + std::to_string(minCount) + " to " +
                                          std::to_string(maxCount) + " integers 0..255");
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        int value = 0;
        if (readJsonInteger((*it)[i], 0, 255, value) != JsonNumberCheck::Ok) {
            return fail(field(path, key), "expected integers 0..255");
        }
        out[i] = static_cast<std::uint8_t>(value);
    }
    return true;
}

// Finds the string in `names`, matching case exactly, and gives its index through `out`:
// "horizontal" in kDirectionNames gives 2, LayoutScrollDirection::Horizontal.
template <std::size_t N>
bool WidgetReader::readEnum(const Json& object, const char* key, const std::string& path,
                            const std::array<std::string_view, N>& names, int& out)
{
    std::string text;
    // Tested here although readString tests it too: readString accepts a missing key, and the
    // untouched `text` would then be looked up and reported as an unknown value.
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    if (!readString(object, key, path, text)) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            out = static_cast<int>(i);
            return true;
        }
    }
    return fail(field(path, key), "unknown value \"" + text + "\"");
}

// Reads one object and then its children by recursion. `depth` is 1 for the root, and `path` names
// the object in messages. A bad type ends the read at once, while the fields after it are read
// through and failed() is asked once, which is why many return values are ignored. On false, `out`
// may be partly filled.
bool WidgetReader::readWidget(const Json& object, const std::string& path, int depth,
                              LayoutWidgetDesc& out)
{
    // Tested before any recursion, which bounds the stack: with a limit of 64, a widget at depth
    // 64 is read and its child at 65 is refused.
    if (depth > kLayoutMaxDepth) {
        return fail(path, "nested deeper than " + std::to_string(kLayoutMaxDepth) + " widgets");
    }
    if (!object.is_object()) {
        return fail(path, "expected an object");
    }

    // A missing "type" key leaves this value, so such an object is a plain Widget.
    std::string type = "Widget";
    if (!readString(object, "type", path, type)) {
        return false;
    }
    bool known = false;
    for (const auto& [value, name] : kTypeNames) {
        if (name == type) {
            out.type = value;
            known = true;
        }
    }
    if (!known) {
        return fail(field(path, "type"), "unknown widget type \"" + type + "\"");
    }

    float pair[2] = {};
    float quad[4] = {};
    std::uint8_t bytes[4] = {255, 255, 255, 255};

    readString(object, "name", path, out.name);
    readInt(object, "tag", path, out.tag, std::numeric_limits<int>::min(),
            std::numeric_limits<int>::max());
    // Loaded with the current value first, because readFloats returns true for a missing key and
    // the assignment then runs with whatever `pair` holds.
    pair[0] = out.position.x, pair[1] = out.position.y;
    if (readFloats(object, "position", path, pair, 2)) {
        out.position = Vec2{pair[0], pair[1]};
    }
    // The contains() test keeps a missing key from setting the optional: without it readFloats
    // would return true and the position still in `pair` would become the anchor. An empty anchor
    // has its own meaning, the kind's default.
    if (object.contains("anchor") && readFloats(object, "anchor", path, pair, 2, -100, 100)) {
        out.anchor = Vec2{pair[0], pair[1]};
    }
    if (object.contains("size") && readFloats(object, "size", path, pair, 2, 0, kMaxCoordinate)) {
        out.size = Size{pair[0], pair[1]};
    }
    pair[0] = out.scale.x, pair[1] = out.scale.y;
    if (readFloats(object, "scale", path, pair, 2, -1000, 1000)) {
        out.scale = Vec2{pair[0], pair[1]};
    }
    readFloat(object, "rotation", path, out.rotation);
    readInt(object, "z", path, out.z, -1'000'000, 1'000'000);
    readBool(object, "visible", path, out.visible);
    readBool(object, "enabled", path, out.enabled);
    // Read through a local because the field has three states: true, false and not given.
    if (object.contains("touchEnabled")) {
        bool touch = false;
        if (readBool(object, "touchEnabled", path, touch)) {
            out.touchEnabled = touch;
        }
    }
    readBool(object, "ignoreAnchor", path, out.ignoreAnchor);
    if (readBytes(object, "color", path, bytes, 3, 3)) {
        out.color = Color3B{bytes[0], bytes[1], bytes[2]};
    }
    readByte(object, "opacity", path, out.opacity);

    readString(object, "image", path, out.image);
    readBool(object, "nineSlice", path, out.nineSlice);
    if (readFloats(object, "capInsets", path, quad, 4, 0, kMaxCoordinate)) {
        out.capInsets = Rect{quad[0], quad[1], quad[2], quad[3]};
    }

    readString(object, "text", path, out.text);
    readString(object, "font", path, out.font);
    readFloat(object, "fontSize", path, out.fontSize, 0, 1000);
    bytes[3] = 255;
    if (readBytes(object, "textColor", path, bytes, 3, 4)) {
        out.textColor = Color4B{bytes[0], bytes[1], bytes[2], bytes[3]};
    }
    // Starts at the present value, so a missing key casts back to the same enumerator.
    int choice = static_cast<int>(out.hAlign);
    if (readEnum(object, "hAlign", path, kHAlignNames, choice)) {
        out.hAlign = static_cast<LayoutHAlign>(choice);
    }
    choice = static_cast<int>(out.vAlign);
    if (readEnum(object, "vAlign", path, kVAlignNames, choice)) {
        out.vAlign = static_cast<LayoutVAlign>(choice);
    }
    readBool(object, "ignoreContentAdapt", path, out.ignoreContentAdapt);

    if (object.contains("backgroundColor") &&
        readBytes(object, "backgroundColor", path, bytes, 3, 3)) {
        out.backgroundColor = Color3B{bytes[0], bytes[1], bytes[2]};
    }
    readByte(object, "backgroundOpacity", path, out.backgroundOpacity);
    readBool(object, "clipping", path, out.clipping);
    choice = static_cast<int>(out.direction);
    if (readEnum(object, "direction", path, kDirectionNames, choice)) {
        out.direction = static_cast<LayoutScrollDirection>(choice);
    }
    if (object.contains("innerSize") &&
        readFloats(object, "innerSize", path, pair, 2, 0, kMaxCoordinate)) {
        out.innerSize = Size{pair[0], pair[1]};
    }
    readBool(object, "scrollBar", path, out.scrollBar);

    readFloat(object, "percent", path, out.percent, 0, 100);
    readString(object, "progressImage", path, out.progressImage);
    readString(object, "ballImage", path, out.ballImage);
    readString(object, "checkImage", path, out.checkImage);
    readBool(object, "selected", path, out.selected);
    readBool(object, "fillFromRight", path, out.fillFromRight);
    readString(object, "placeholder", path, out.placeholder);
    readInt(object, "maxLength", path, out.maxLength, 0, 1'000'000);
    // Asked before the children, so a bad field in this widget is reported rather than one deeper
    // down.
    if (failed()) {
        return false;
    }

    auto children = object.find("children");
    if (children == object.end()) {
        return true;
    }
    if (!children->is_array()) {
        return fail(field(path, "children"), "expected an array");
    }
    out.children.reserve(children->size());
    for (std::size_t i = 0; i < children->size(); ++i) {
        LayoutWidgetDesc child;
        // The path grows with each level, as in "root.children[2]". fail() has already stored it
        // when this returns false, so the levels above only pass the false on.
        if (!readWidget((*children)[i], field(path, "children") + "[" + std::to_string(i) + "]",
                        depth + 1, child)) {
            return false;
        }
        out.children.push_back(std::move(child));
    }
    return true;
}

Json vec2Json(Vec2 v) { return Json::array({v.x, v.y}); }

Json sizeJson(Size s) { return Json::array({s.width, s.height}); }

// Writes the type always, other plain fields only where they differ from `d`, and optional fields
// whenever they are set. Because `d` is default-built, a default changed in the struct needs no
// edit here. Keys must match those in readWidget exactly, since the reader passes over keys it
// does not look up.
Json widgetJson(const LayoutWidgetDesc& w)
{
    const LayoutWidgetDesc d;
    Json out = Json::object();
    out["type"] = layoutWidgetTypeName(w.type);
    if (w.name != d.name) {
        out["name"] = w.name;
    }
    if (w.tag != d.tag) {
        out["tag"] = w.tag;
    }
    if (w.position != d.position) {
        out["position"] = vec2Json(w.position);
    }
    // Written whenever set, with no comparison: an explicit anchor is kept even where it equals
    // the kind's own default, which this code does not know.
    if (w.anchor) {
        out["anchor"] = vec2Json(*w.anchor);
    }
    if (w.size) {
        out["size"] = sizeJson(*w.size);
    }
    if (w.scale != d.scale) {
        out["scale"] = vec2Json(w.scale);
    }
    if (w.rotation != d.rotation) {
        out["rotation"] = w.rotation;
    }
    if (w.z != d.z) {
        out["z"] = w.z;
    }
    if (w.visible != d.visible) {
        out["visible"] = w.visible;
    }
    if (w.enabled != d.enabled) {
        out["enabled"] = w.enabled;
    }
    // Tests whether a value is held, not the value itself, so an explicit false is written too.
    if (w.touchEnabled) {
        out["touchEnabled"] = *w.touchEnabled;
    }
    if (w.ignoreAnchor != d.ignoreAnchor) {
        out["ignoreAnchor"] = w.ignoreAnchor;
    }
    if (w.color != d.color) {
        out["color"] = Json::array({w.color.r, w.color.g, w.color.b});
    }
    if (w.opacity != d.opacity) {
        out["opacity"] = w.opacity;
    }
    if (w.image != d.image) {
        out["image"] = w.image;
    }
    if (w.nineSlice != d.nineSlice) {
        out["nineSlice"] = w.nineSlice;
    }
    if (w.capInsets != d.capInsets) {
        // Flattened to x, y, width, height, the order in which readWidget fills its Rect.
        out["capInsets"] = Json::array({w.capInsets.origin.x, w.capInsets.origin.y,
                                        w.capInsets.size.width, w.capInsets.size.height});
    }
    if (w.text != d.text) {
        out["text"] = w.text;
    }
    if (w.font != d.font) {
        out["font"] = w.font;
    }
    if (w.fontSize != d.fontSize) {
        out["fontSize"] = w.fontSize;
    }
    if (w.textColor != d.textColor) {
        out["textColor"] =
            Json::array({w.textColor.r, w.textColor.g, w.textColor.b, w.textColor.a});
    }
    if (w.hAlign != d.hAlign) {
        out["hAlign"] = kHAlignNames[static_cast<std::size_t>(w.hAlign)];
    }
    if (w.vAlign != d.vAlign) {
        out["vAlign"] = kVAlignNames[static_cast<std::size_t>(w.vAlign)];
    }
    if (w.ignoreContentAdapt != d.ignoreContentAdapt) {
        out["ignoreContentAdapt"] = w.ignoreContentAdapt;
    }
    if (w.backgroundColor) {
        out["backgroundColor"] =
            Json::array({w.backgroundColor->r, w.backgroundColor->g, w.backgroundColor->b});
    }
    if (w.backgroundOpacity != d.backgroundOpacity) {
        out["backgroundOpacity"] = w.backgroundOpacity;
    }
    if (w.clipping != d.clipping) {
        out["clipping"] = w.clipping;
    }
    if (w.direction != d.direction) {
        out["direction"] = kDirectionNames[static_cast<std::size_t>(w.direction)];
    }
    if (w.innerSize) {
        out["innerSize"] = sizeJson(*w.innerSize);
    }
    if (w.scrollBar != d.scrollBar) {
        out["scrollBar"] = w.scrollBar;
    }
    if (w.percent != d.percent) {
        out["percent"] = w.percent;
    }
    if (w.progressImage != d.progressImage) {
        out["progressImage"] = w.progressImage;
    }
    if (w.ballImage != d.ballImage) {
        out["ballImage"] = w.ballImage;
    }
    if (w.checkImage != d.checkImage) {
        out["checkImage"] = w.checkImage;
    }
    if (w.selected != d.selected) {
        out["selected"] = w.selected;
    }
    if (w.fillFromRight != d.fillFromRight) {
        out["fillFromRight"] = w.fillFromRight;
    }
    if (w.placeholder != d.placeholder) {
        out["placeholder"] = w.placeholder;
    }
    if (w.maxLength != d.maxLength) {
        out["maxLength"] = w.maxLength;
    }
    if (!w.children.empty()) {
        Json children = Json::array();
        for (const LayoutWidgetDesc& child : w.children) {
            children.push_back(widgetJson(child));
        }
        out["children"] = std::move(children);
    }
    return out;
}

}  // namespace

// Falls back to "Widget" for a value not in kTypeNames. The returned view points at a string
// literal, so it stays valid for the program's life.
std::string_view layoutWidgetTypeName(LayoutWidgetType type)
{
    for (const auto& [value, name] : kTypeNames) {
        if (value == type) {
            return name;
        }
    }
    return "Widget";
}

// Checks syntax, version, design size and root in that order and stops at the first problem. The
// result's `layout` is set only in the last step; while it is empty, `error` says why.
LayoutParseResult parseLayoutJson(std::string_view text)
{
    LayoutParseResult result;
    // The third argument turns exceptions off: bad syntax gives a discarded value instead of a
    // throw.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        result.error = "not valid JSON";
        return result;
    }
    if (!document.is_object()) {
        result.error = "expected an object at the top";
        return result;
    }
    WidgetReader reader;
    LayoutFile layout;
    // Only an integer 1 passes; 1.0 parses as a float and is refused. `layout.version` is not
    // assigned, as its default is already 1.
    auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() ||
        version->get<std::int64_t>() != 1) {
        result.error = "version: expected 1";
        return result;
    }
    auto design = document.find("designSize");
    if (design == document.end() || !design->is_array() || design->size() != 2 ||
        !(*design)[0].is_number() || !(*design)[1].is_number()) {
        result.error = "designSize: expected an array of 2 numbers";
        return result;
    }
    const double w = (*design)[0].get<double>();
    const double h = (*design)[1].get<double>();
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0 || w > kMaxCoordinate ||
        h > kMaxCoordinate) {
        result.error = "designSize: out of range";
        return result;
    }
    layout.designSize = Size{static_cast<float>(w), static_cast<float>(h)};
    auto root = document.find("root");
    if (root == document.end()) {
        result.error = "root: missing";
        return result;
    }
    if (!reader.readWidget(*root, "root", 1, layout.root)) {
        result.error = reader.error();
        return result;
    }
    result.layout = std::move(layout);
    return result;
}

// Prints the document indented by two spaces with a final newline. nlohmann::json keeps object
// keys sorted, so the order of assignments here and in widgetJson does not affect the text.
std::string writeLayoutJson(const LayoutFile& layout)
{
    Json document = Json::object();
    document["version"] = layout.version;
    document["designSize"] = sizeJson(layout.designSize);
    document["root"] = widgetJson(layout.root);
    // The replace handler puts U+FFFD in place of bytes that are not valid UTF-8, where the
    // default handler would throw.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace eng
