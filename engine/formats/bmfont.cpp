/*
 * Reads and writes bitmap font descriptions in the BMFont text format. The parser takes one line
 * at a time, splits it into a tag and key/value pairs, and lets the tag decide which part of the
 * font is filled. The "common" line must come before any "page" line because it sets the page
 * count; checks that need the complete input run after the last line. Any malformed line that is
 * recognised rejects the whole font. The writer emits the same line types, with fixed values for
 * attributes the font does not hold.
 */
#include "engine/formats/bmfont.h"

#include <charconv>
#include <utility>

namespace eng {

namespace {

// Both views point into the text being parsed, so a pair is valid only while that text is.
struct Pair {
    std::string_view key;
    std::string_view value;
};

// Counting '\r' as blank lets files with CRLF line ends parse: `page=0\r` still yields the value
// 0.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits `tag key=value key="quoted value" …`. False on an unterminated quote.
bool splitLine(std::string_view line, std::string_view& tag, std::vector<Pair>& pairs)
{
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) {
        ++i;
    }
    std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) {
        ++i;
    }
    // A blank line gives an empty tag and no pairs, which the parser passes over.
    tag = line.substr(start, i - start);
    // The caller reuses one vector for all lines, so pairs of the previous line must go.
    pairs.clear();
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        start = i;
        while (i < line.size() && line[i] != '=' && !isBlank(line[i])) {
            ++i;
        }
        const std::string_view key = line.substr(start, i - start);
        // No blank may stand before the equals sign: `x =5` yields the bare word x, then a pair
        // with an empty key.
        if (i >= line.size() || line[i] != '=') {
            continue;  // a bare word carries nothing we read
        }
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            // Quoted values may contain blanks and equals signs, and there is no escape: the next
            // quote ends the value. `face="A b"` gives A b without the quotes.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                return false;
            }
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            start = i;
            while (i < line.size() && !isBlank(line[i])) {
                ++i;
            }
            value = line.substr(start, i - start);
        }
        pairs.push_back(Pair{key, value});
    }
    return true;
}

// The first match wins when a key is repeated. The pointer is valid until the vector is next
// changed.
const Pair* find(const std::vector<Pair>& pairs, std::string_view key)
{
    for (const Pair& p : pairs) {
        if (p.key == key) {
            return &p;
        }
    }
    return nullptr;
}

// A missing key keeps `out`; a present one must be a whole number in range.
bool readInt(const std::vector<Pair>& pairs, std::string_view key, int& out, int min, int max)
{
    const Pair* p = find(pairs, key);
    if (!p) {
        return true;
    }
    int value = 0;
    const char* begin = p->value.data();
    const char* end = begin + p->value.size();
    const auto result = std::from_chars(begin, end, value);
    // Requiring the conversion to stop exactly at `end` refuses trailing characters, as in 12px or
    // 12.5. An empty value and a leading plus sign fail as well, and `out` is left untouched.
    if (result.ec != std::errc{} || result.ptr != end || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

// Only the id is required: it starts at -1, so a missing one is caught by the `id < 0` test. The
// page is held to the general maximum here; parseBMFont compares it with the real page count at
// the end.
bool parseChar(const std::vector<Pair>& pairs, BMFontChar& c)
{
    int id = -1;
    constexpr int kMax = kBMFontMaxValue;
    if (!readInt(pairs, "id", id, 0, 0x10FFFF) || id < 0) {
        return false;
    }
    c.id = static_cast<std::uint32_t>(id);
    return readInt(pairs, "x", c.x, 0, kMax) && readInt(pairs, "y", c.y, 0, kMax) &&
           readInt(pairs, "width", c.width, 0, kMax) &&
           readInt(pairs, "height", c.height, 0, kMax) &&
           readInt(pairs, "xoffset", c.xoffset, -kMax, kMax) &&
           readInt(pairs, "yoffset", c.yoffset, -kMax, kMax) &&
           readInt(pairs, "xadvance", c.xadvance, -kMax, kMax) &&
           readInt(pairs, "page", c.page, 0, static_cast<int>(kBMFontMaxPages) - 1);
}

std::string quoted(std::string_view text)
{
    // A quote inside a value cannot be written in this format; drop it.
    std::string out = "\"";
    for (const char c : text) {
        // Line breaks are dropped too, since the parser cuts the text at '\n' before it looks at
        // quotes.
        if (c != '"' && c != '\n' && c != '\r') {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::optional<BMFont> parseBMFont(std::string_view text)
{
    BMFont font;
    bool haveCommon = false;
    int pageCount = -1;
    std::vector<bool> pageSeen;
    std::vector<Pair> pairs;
    std::string_view tag;
    constexpr int kMax = kBMFontMaxValue;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // A last line without a newline is still handled: the remaining text becomes empty and the
        // loop ends after it.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (!splitLine(line, tag, pairs)) {
            return std::nullopt;
        }
        // Tags without a branch below are skipped. That includes "chars" and "kernings", so their
        // counts are never compared with the lines that follow.
        if (tag == "info") {
            if (const Pair* face = find(pairs, "face")) {
                font.face = face->value;
            }
            if (!readInt(pairs, "size", font.size, -kMax, kMax)) {
                return std::nullopt;
            }
        } else if (tag == "common") {
            // A second "common" line is refused, as it would reset the pages already filled in.
            if (haveCommon || !readInt(pairs, "lineHeight", font.lineHeight, 0, kMax) ||
                !readInt(pairs, "base", font.base, -kMax, kMax) ||
                !readInt(pairs, "scaleW", font.scaleW, 0, kMax) ||
                !readInt(pairs, "scaleH", font.scaleH, 0, kMax) ||
                !readInt(pairs, "pages", pageCount, 1, static_cast<int>(kBMFontMaxPages)) ||
                pageCount < 1) {
                return std::nullopt;  // a missing "pages" leaves the count unset
            }
            haveCommon = true;
            font.pages.assign(static_cast<std::size_t>(pageCount), std::string{});
            pageSeen.assign(static_cast<std::size_t>(pageCount), false);
        } else if (tag == "page") {
            int id = -1;
            const Pair* file = find(pairs, "file");
            // The order of these tests matters: `haveCommon` guards the page count, and the id
            // must be known to be in range before it indexes `pageSeen`. With pages=2, ids 0 and 1
            // are accepted, once each.
            if (!haveCommon || !readInt(pairs, "id", id, 0, pageCount - 1) || id < 0 || !file ||
                file->value.empty() || pageSeen[static_cast<std::size_t>(id)]) {
                return std::nullopt;
            }
            font.pages[static_cast<std::size_t>(id)] = file->value;
            pageSeen[static_cast<std::size_t>(id)] = true;
        } else if (tag == "char") {
            BMFontChar c;
            if (!parseChar(pairs, c) || font.chars.size() >= kBMFontMaxChars) {
                return std::nullopt;
            }
            font.chars.push_back(c);
        } else if (tag == "kerning") {
            int first = -1;
            int second = -1;
            BMFontKerning k;
            // Both characters are required, while a missing amount keeps its default. The number
            // of kernings shares the limit set for characters.
            if (!readInt(pairs, "first", first, 0, 0x10FFFF) ||
                !readInt(pairs, "second", second, 0, 0x10FFFF) ||
                !readInt(pairs, "amount", k.amount, -kMax, kMax) || first < 0 || second < 0 ||
                font.kernings.size() >= kBMFontMaxChars) {
                return std::nullopt;
            }
            k.first = static_cast<std::uint32_t>(first);
            k.second = static_cast<std::uint32_t>(second);
            font.kernings.push_back(k);
        }
    }
    if (!haveCommon) {
        return std::nullopt;
    }
    // Every announced page needs its own line: pages=2 with only page 0 given is refused.
    for (const bool seen : pageSeen) {
        if (!seen) {
            return std::nullopt;
        }
    }
    // Left until the end because "char" lines may come before "common", when the page count is not
    // yet known.
    for (const BMFontChar& c : font.chars) {
        if (c.page >= pageCount) {
            return std::nullopt;
        }
    }
    return font;
}

// Page ids are positions in `font.pages`, so they run from 0 without gaps, as the parser requires.
// At least one page is needed for the result to be read back, since the parser refuses pages=0.
std::string writeBMFont(const BMFont& font)
{
    std::string out;
    out += "info face=" + quoted(font.face) + " size=" + std::to_string(font.size) +
           " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
           "padding=0,0,0,0 spacing=1,1\n";
    out += "common lineHeight=" + std::to_string(font.lineHeight) +
           " base=" + std::to_string(font.base) + " scaleW=" + std::to_string(font.scaleW) +
           " scaleH=" + std::to_string(font.scaleH) +
           " pages=" + std::to_string(font.pages.size()) + " packed=0\n";
    for (std::size_t i = 0; i < font.pages.size(); ++i) {
        out += "page id=" + std::to_string(i) + " file=" + quoted(font.pages[i]) + "\n";
    }
    out += "chars count=" + std::to_string(font.chars.size()) + "\n";
    for (const BMFontChar& c : font.chars) {
        out += "char id=" + std::to_string(c.id) + " x=" + std::to_string(c.x) +
               " y=" + std::to_string(c.y) + " width=" + std::to_string(c.width) +
               " height=" + std::to_string(c.height) + " xoffset=" + std::to_string(c.xoffset) +
               " yoffset=" + std::to_string(c.yoffset) + " xadvance=" + std::to_string(c.xadvance) +
               " page=" + std::to_string(c.page) + " chnl=15\n";
    }
    if (!font.kernings.empty()) {
        out += "kernings count=" + std::to_string(font.kernings.size()) + "\n";
        for (const BMFontKerning& k : font.kernings) {
            out += "kerning first=" + std::to_string(k.first) +
                   " second=" + std::to_string(k.second) + " amount=" + std::to_string(k.amount) +
                   "\n";
        }
    }
    return out;
}

}  // namespace eng
