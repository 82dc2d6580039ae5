/*
 * Turns the text of stage map and decoration files into plain records and leaves building the map
 * to the caller. `dkReadStageMap` sorts lines by their first character and keeps route lines as
 * text, in the form `dkReadRouteLine` takes apart. The two decoration readers differ only in where
 * the text comes from and share `parseDecorationLines`. No state is kept between calls.
 */
#include "game/battle/sim/dkStageFiles.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "game/battle/map/RWmapDefs.h"
#include "game/data/DKstrParser.h"
#include "game/data/dkDataError.h"

namespace {

// The loader once copied each line into 255 bytes.
constexpr std::size_t kMaxLineLength = 254;

// Reads "tag,v1,v2[,v3]" as the format "%d,%f,%f,%f" would, without the
// undefined result of an integer out of range: the count of values read, or
// -1 when the text holds nothing but white space. Values not read keep theirs.
int scanObjectLine(const std::string& text, int& tag, float* values, int valueCount)
{
    const char* p = text.c_str();
    // The cast matters: `isspace` is undefined for the negative values a plain char can have.
    while (std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    if (*p == '\0') {
        return -1;
    }
    char* end = nullptr;
    const long long t = std::strtoll(p, &end, 10);
    // There is text but no number: 0 values, with `tag` left as it was.
    if (end == p) {
        return 0;
    }
    // Clamped to the int range, so 3000000000 becomes INT_MAX.
    tag = static_cast<int>(t < INT_MIN ? INT_MIN : (t > INT_MAX ? INT_MAX : t));
    p = end;
    int count = 1;
    // A comma must follow the previous number directly. "5,10 ,20" stops at the space and returns
    // 2, while "5, 10" reads fully because `strtof` skips leading blanks.
    for (int i = 0; i < valueCount && *p == ','; ++i) {
        ++p;
        const float v = std::strtof(p, &end);
        if (end == p) {
            break;
        }
        values[i] = v;
        p = end;
        ++count;
    }
    return count;
}

}  // namespace

// Records are appended and `maxTag` only grows, so `out` should come in empty.
bool dkReadStageMap(std::string_view text, sStageMap& out)
{
    DKstrParser lines;
    if (!lines.parse(text, '\n', true)) {
        return false;
    }
    for (int i = 1; i < lines.getCount(); ++i) {
        const std::string& line = lines.getItems()[static_cast<std::size_t>(i)];
        if (line.size() <= 1) {
            continue;
        }
        if (line.size() > kMaxLineLength) {
            dkDataError("DKgame:load - Too long line");
            continue;
        }
        const std::string rest = line.substr(1);
        switch (line[0]) {
            case '=':
            case '^': {
                const bool scaled = line[0] == '^';
                sStageObject object;
                // Defaults for values the line lacks: "=12,30" makes an object with tag 12 at (30,
                // 0) and scale 1.
                float values[3] = {0.0f, 0.0f, 1.0f};
                if (scanObjectLine(rest, object.tag, values, scaled ? 3 : 2) < 0) {
                    return true;  // nothing convertible: the rest of the file is not read
                }
                object.pos = {values[0], values[1]};
                object.scale = scaled ? values[2] : 1.0f;
                // Scaled objects and tags from TAG_MOUNT up are not path nodes and must not raise
                // the maximum.
                if (!scaled && object.tag < TAG_MOUNT && object.tag > out.maxTag) {
                    out.maxTag = object.tag;
                }
                out.objects.push_back(object);
                break;
            }
            case '-':
                // Further route lines are dropped without a message.
                if (out.routeLines.size() < static_cast<std::size_t>(MAX_ROUTES)) {
                    out.routeLines.push_back(rest);
                }
                break;
            case '*':
                out.linkLines.push_back(rest);
                break;
            default:
                break;
        }
    }
    return true;
}

// "2:5,6,7" gives route 2 with tags 5, 6 and 7. On failure `routeNo` holds the rejected number and
// `tags` is untouched.
bool dkReadRouteLine(std::string_view line, int& routeNo, std::vector<int>& tags)
{
    std::vector<std::string> parts;
    DKstrParser::splitString(line, ':', parts);
    routeNo = parts.empty() ? 0 : DKstrParser::toInt(parts[0]);
    if (routeNo < 0 || routeNo >= MAX_ROUTES) {
        dkDataError("DKgame:load - Invalid route number");
        return false;
    }
    tags.clear();
    std::vector<std::string> pieces;
    // Tags after a further colon join the same list.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        pieces.clear();
        DKstrParser::splitString(parts[i], ',', pieces);
        for (const std::string& piece : pieces) {
            tags.push_back(DKstrParser::toInt(piece));
        }
    }
    return true;
}

namespace {

std::vector<sStageDecoLine> parseDecorationLines(const DKstrParser& lines)
{
    std::vector<sStageDecoLine> out;
    DKstrParser cells;
    for (int i = 1; i < lines.getCount(); ++i) {
        if (!cells.parse(lines.getItems()[static_cast<std::size_t>(i)], ',', true)) {
            continue;
        }
        sStageDecoLine deco;
        // The second cell decides the kind: a leading '=' or '-' marks the special lines, anything
        // else names a picture.
        const char* kind = cells.getStrAt(1);
        if (kind && kind[0] == '=') {
            deco.kind = sStageDecoLine::kBlast;
            // The canvas measures y downwards, so a cell of 200 becomes 1002 - 200 = 802.
            deco.pos = {static_cast<float>(cells.getIntAt(2, 0)),
                        kDecoCanvasHeight - static_cast<float>(cells.getIntAt(3, 0))};
        } else if (kind && kind[0] == '-') {
            deco.kind = sStageDecoLine::kPassage;
            deco.tagA = cells.getIntAt(2, 0);
            deco.tagB = cells.getIntAt(3, 0);
        } else if (cells.getCount() < 5) {
            dkDataError("DKgame:load - Invalid decoration line");
            continue;
        } else {
            deco.id = cells.getIntAt(0, -1);
            // `kind` can be null when the line has no second cell; the count check above has
            // already skipped such lines, and a string cannot be assigned from null.
            deco.picture = kind;
            deco.pos = {cells.getFloatAt(2, 0.0f), kDecoCanvasHeight - cells.getFloatAt(3, 0.0f)};
            deco.z = cells.getIntAt(4, 0);
        }
        out.push_back(std::move(deco));
    }
    return out;
}

}  // namespace

std::vector<sStageDecoLine> dkReadStageDecorations(std::string_view path)
{
    DKstrParser lines;
    // The caller gets the same empty list for an unreadable file as for one without decorations.
    if (!lines.parseFromFile(path, '\n', true)) {
        return {};
    }
    return parseDecorationLines(lines);
}

std::vector<sStageDecoLine> dkParseStageDecorations(std::string_view text)
{
    DKstrParser lines;
    if (!lines.parse(text, '\n', true)) {
        return {};
    }
    return parseDecorationLines(lines);
}
