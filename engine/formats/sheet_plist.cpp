/*
 * Converts between a texture-atlas property list and a SheetPlist. Parsing loads the XML with
 * pugixml, finds each value by its key, and passes the text through small numeric parsers; the
 * first bad value abandons the whole sheet, so a caller gets no partial result. Writing builds the
 * format 2 text by appending, with the numbers in the same brace notation that the parsers accept.
 * The string views handed between the reading helpers point into the loaded document, so they must
 * be used or copied before it is destroyed.
 */
#include "engine/formats/sheet_plist.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <pugixml.hpp>
#include <utility>

namespace eng {

namespace {

// Coordinates beyond this are nonsense for any page picture.
constexpr float kMaxCoordinate = 65536.0f;

// Reads the numbers of "{{x,y},{w,h}}" or "{w,h}" in order; every other
// character must be a brace, comma or blank.
bool parseNumbers(std::string_view text, float* out, int count)
{
    // For example, "{{2,4},{30,16}}" with a count of 4 fills out with 2, 4, 30 and 16.
    int found = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // Checked before the number is read, so surplus numbers fail instead of being written past
        // the end of out.
        if (found == count) {
            return false;
        }
        float value = 0;
        const char* begin = text.data() + i;
        const char* end = text.data() + text.size();
        // std::from_chars accepts a leading minus but not a leading plus, so the plus is stepped
        // over first.
        if (*begin == '+') {
            ++begin;
        }
        // from_chars works within begin and end, so the view needs no terminating zero, and it
        // ignores the locale. It also accepts "inf" and "nan", which is why finiteness is tested
        // separately.
        const auto result = std::from_chars(begin, end, value);
        if (result.ec != std::errc{} || !std::isfinite(value) ||
            std::fabs(value) > kMaxCoordinate) {
            return false;
        }
        out[found++] = value;
        // Scanning resumes at the first character the number did not use. A successful read takes
        // at least one character, so the loop moves forward.
        i = static_cast<std::size_t>(result.ptr - text.data());
    }
    // Too few numbers fail as well, which includes empty text.
    return found == count;
}

bool parseRect(std::string_view text, Rect& out)
{
    // Neither origin nor size may be negative. Zero sizes pass here, and out is assigned only on
    // success.
    float v[4];
    if (!parseNumbers(text, v, 4) || v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0) {
        return false;
    }
    out = Rect{v[0], v[1], v[2], v[3]};
    return true;
}

bool parsePoint(std::string_view text, Vec2& out)
{
    // Unlike a rectangle or a size, a point may be negative, because a trimmed picture can lie to
    // either side of the centre.
    float v[2];
    if (!parseNumbers(text, v, 2)) {
        return false;
    }
    out = Vec2{v[0], v[1]};
    return true;
}

bool parseSize(std::string_view text, Size& out)
{
    float v[2];
    if (!parseNumbers(text, v, 2) || v[0] < 0 || v[1] < 0) {
        return false;
    }
    out = Size{v[0], v[1]};
    return true;
}

// The value element that follows <key>name</key> in a plist <dict>.
pugi::xml_node dictValue(pugi::xml_node dict, std::string_view name)
{
    // Keys and values are siblings in a plist dictionary, so a value is whatever node comes after
    // its key. The default parse options drop comments and blank text, which would otherwise get
    // between them. The first of duplicate keys wins, and a null dict simply yields a null node.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (name == key.child_value()) {
            return key.next_sibling();
        }
    }
    return {};
}

std::string_view stringValue(pugi::xml_node dict, std::string_view name)
{
    // A missing key, a value of another type and an empty string all give an empty view, so
    // callers treat the three alike.
    const pugi::xml_node value = dictValue(dict, name);
    return value && std::string_view(value.name()) == "string" ? value.child_value()
                                                               : std::string_view{};
}

bool boolValue(pugi::xml_node dict, std::string_view name)
{
    // Plist booleans are elements named true or false, with no text. An absent key or any other
    // element reads as false.
    const pugi::xml_node value = dictValue(dict, name);
    return value && std::string_view(value.name()) == "true";
}

bool parseFrame(pugi::xml_node dict, SheetPlistFrame& frame)
{
    std::string_view rectText = stringValue(dict, "frame");
    std::string_view offsetText = stringValue(dict, "offset");
    std::string_view sizeText = stringValue(dict, "sourceSize");
    frame.rotated = boolValue(dict, "rotated");
    // The rectangle's key decides the format. When "frame" gives no text, all four values are read
    // again under the format 3 names, so the two key sets are never mixed within a frame.
    if (rectText.empty()) {
        rectText = stringValue(dict, "textureRect");
        offsetText = stringValue(dict, "spriteOffset");
        sizeText = stringValue(dict, "spriteSourceSize");
        frame.rotated = boolValue(dict, "textureRotated");
    }
    // parseRect lets zero sizes through, but a frame must have some area.
    if (!parseRect(rectText, frame.rect) || frame.rect.size.width <= 0 ||
        frame.rect.size.height <= 0) {
        return false;
    }
    // A missing offset means the trimmed picture is centred; one that is present but malformed
    // still rejects the frame.
    frame.offset = Vec2{};
    if (!offsetText.empty() && !parsePoint(offsetText, frame.offset)) {
        return false;
    }
    // Without a source size the frame counts as untrimmed. This default relies on rect having been
    // parsed above.
    frame.sourceSize = frame.rect.size;
    if (!sizeText.empty() && !parseSize(sizeText, frame.sourceSize)) {
        return false;
    }
    return true;
}

std::string formatNumber(float v)
{
    // "%g" keeps six significant digits and drops trailing zeros: 64 gives "64", 12.5 gives "12.5"
    // and 1234.567 gives "1234.57".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

std::string escapeXml(std::string_view text)
{
    // One pass over the input, so the ampersands that begin the inserted entities are not escaped
    // again.
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<SheetPlist> parseSheetPlist(std::string_view text)
{
    // Owns the nodes that every string view below points into, so it has to outlive them. Results
    // are copied into std::string members before returning.
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) {
        return std::nullopt;
    }
    // Looking up a child of a null node gives another null node, so a missing plist or dict
    // element is caught by the frames check below.
    const pugi::xml_node root = document.child("plist").child("dict");
    const pugi::xml_node frames = dictValue(root, "frames");
    if (!frames || std::string_view(frames.name()) != "dict") {
        return std::nullopt;
    }
    SheetPlist sheet;
    // Walks the keys directly instead of searching by name, which keeps file order and keeps
    // frames that share a name as separate entries.
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (!value || std::string_view(value.name()) != "dict") {
            return std::nullopt;
        }
        SheetPlistFrame frame;
        frame.name = key.child_value();
        // The limit is tested before the append, so exactly kSheetPlistMaxFrames frames are
        // accepted and one more rejects the sheet.
        if (frame.name.empty() || !parseFrame(value, frame) ||
            sheet.frames.size() >= kSheetPlistMaxFrames) {
            return std::nullopt;
        }
        sheet.frames.push_back(std::move(frame));
    }
    const pugi::xml_node metadata = dictValue(root, "metadata");
    // Metadata is optional: without it the file name stays empty and the texture size keeps its
    // default.
    if (metadata && std::string_view(metadata.name()) == "dict") {
        sheet.textureFileName = stringValue(metadata, "textureFileName");
        if (sheet.textureFileName.empty()) {
            sheet.textureFileName = stringValue(metadata, "realTextureFileName");
        }
        const std::string_view sizeText = stringValue(metadata, "size");
        // An absent size is fine, but an unreadable or negative one rejects the sheet.
        if (!sizeText.empty() && !parseSize(sizeText, sheet.textureSize)) {
            return std::nullopt;
        }
    }
    return sheet;
}

std::string writeSheetPlist(const SheetPlist& sheet)
{
    // Built by appending: "literal" + std::string trips a false overlap warning in GCC 12.
    const auto pair = [](float a, float b) {
        std::string text = "{";
        text += formatNumber(a);
        text += ',';
        text += formatNumber(b);
        text += '}';
        return text;
    };
    // Nests two pairs into "{{x,y},{w,h}}", the form parseRect reads.
    const auto rect = [&pair](const Rect& r) {
        std::string text = "{";
        text += pair(r.origin.x, r.origin.y);
        text += ',';
        text += pair(r.size.width, r.size.height);
        text += '}';
        return text;
    };
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const SheetPlistFrame& f : sheet.frames) {
        // The untrimmed rectangle's placement follows from size and offset.
        const float colorX = (f.sourceSize.width - f.rect.size.width) * 0.5f + f.offset.x;
        // Offset y points up while the rectangle's y runs down from the top, hence the minus. A 60
        // by 40 picture trimmed from 100 by 80 with offset (5,10) lands at x = 20 + 5 = 25 and y =
        // 20 - 10 = 10.
        const float colorY = (f.sourceSize.height - f.rect.size.height) * 0.5f - f.offset.y;
        out += "    <key>" + escapeXml(f.name) + "</key>\n    <dict>\n";
        out += "      <key>frame</key><string>" + rect(f.rect) + "</string>\n";
        out += "      <key>offset</key><string>" + pair(f.offset.x, f.offset.y) + "</string>\n";
        out += std::string("      <key>rotated</key>") + (f.rotated ? "<true/>" : "<false/>") +
               "\n";
        out += "      <key>sourceColorRect</key><string>" +
               rect(Rect{colorX, colorY, f.rect.size.width, f.rect.size.height}) + "</string>\n";
        out += "      <key>sourceSize</key><string>" +
               pair(f.sourceSize.width, f.sourceSize.height) + "</string>\n";
        out += "    </dict>\n";
    }
    out += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
    // parseSheetPlist does not read this number; it tells the formats apart by their key names.
    out += "    <key>format</key><integer>2</integer>\n";
    // The same name goes under both keys, since readers may look for either one.
    out += "    <key>realTextureFileName</key><string>" + escapeXml(sheet.textureFileName) +
           "</string>\n";
    out += "    <key>size</key><string>" +
           pair(sheet.textureSize.width, sheet.textureSize.height) + "</string>\n";
    out += "    <key>textureFileName</key><string>" + escapeXml(sheet.textureFileName) +
           "</string>\n";
    out += "  </dict>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace eng
