/*
 * Splits table text into cells held in m_items, then converts single cells to numbers, lists and
 * maps or whole row sets to id/text and key/text maps. Text arrives directly, from a plain or
 * zipped file, or through DKstrWriter, and all these ways end in parse. Header lookups need a
 * parse by line feeds, then make_tsv_idx, then idx, because parse leaves m_index as it was. Cell
 * getters read whatever the last successful parse stored. Problems inside the data go to
 * dkDataError, and most loops then carry on with the next piece or row.
 */
#include "game/data/DKstrParser.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/files/file_utils.h"
#include "game/data/DKstrWriter.h"
#include "game/data/dkDataError.h"
#include "game/data/dkDataFiles.h"
#include "game/data/dkFormat.h"

namespace {

// A UI text row is a short caption; anything longer is not a row of that format.
constexpr std::size_t kMaxUiTextRow = 255;

// Judges by the first character alone, so a '#' comment row counts as blank, and so does a row
// whose first column is empty.
bool startsAsBlank(std::string_view piece)
{
    if (piece.empty()) {
        return true;
    }
    const char c = piece.front();
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == '#';
}

bool isLineEnd(char c) { return c == '\n' || c == '\f' || c == '\r'; }

// A fixed set of characters, so toInt skips the same leading blanks whatever locale is set.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Rows are cut at line feeds and cannot contain one, so the tables write '|' where a shown text
// breaks.
std::string barsToLineFeeds(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c == '|') {
            c = '\n';
        }
    }
    return out;
}

}  // namespace

// Replaces the cells with the pieces of `text`, which must not point into this parser's own cells,
// since they are cleared first. Empty text returns false before that clear, so the previous cells
// survive. A separator at the very end adds no cell: "a,b," gives two.
bool DKstrParser::parse(std::string_view text, char separator, bool skipEmpty)
{
    text = text.substr(0, text.find('\0'));
    if (text.empty()) {
        return false;
    }
    m_items.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (startsAsBlank(piece)) {
            // Keeping an empty cell preserves positions: "a,,b" split at ',' gives three cells, or
            // two with skipEmpty, where "b" moves to index 1.
            if (!skipEmpty) {
                m_items.emplace_back();
            }
            continue;
        }
        // Drops the '\r' that a CRLF file leaves when split at '\n'. The piece cannot become
        // empty, because one starting with a line end was already handled as blank.
        if (isLineEnd(piece.back())) {
            piece.remove_suffix(1);
        }
        m_items.emplace_back(piece);
    }
    return true;
}

// A missing file returns before m_dataSize is touched; one that exists but cannot be read sets it
// to 0.
bool DKstrParser::parseFromFile(std::string_view path, char separator, bool skipEmpty)
{
    const eng::FileUtils* files = eng::FileUtils::get();
    if (!files || !files->isFileExist(path)) {
        return false;
    }
    std::optional<std::vector<std::uint8_t>> data;
    const std::size_t dot = path.rfind('.');
    // The match is exact and case-sensitive; any other ending is read as a plain file.
    if (dot != std::string_view::npos && path.substr(dot) == ".zip") {
        std::string entry;
        dkZipEntryName(path, ".txt", entry);
        data = getFileDataFromZipEncripted(path, entry);
    } else {
        data = files->getFileData(path);
    }
    m_dataSize = data ? static_cast<int>(std::min<std::size_t>(data->size(), INT_MAX)) : 0;
    if (!data) {
        return false;
    }
    // The whole file is parsed: a final line feed yields no extra cell, and a
    // file without one keeps its last character.
    return parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()),
                 separator, skipEmpty);
}

bool DKstrParser::parseFromAESFile(std::string_view path, char separator, bool skipEmpty)
{
    const std::optional<std::string> text = DKstrWriter::loadEncripted(path, true, 0, nullptr);
    if (!text) {
        return false;
    }
    return parse(*text, separator, skipEmpty);
}

bool DKstrParser::parseFromUserFileEncripted(std::string_view name, char separator, bool skipEmpty)
{
    const eng::FileUtils* files = eng::FileUtils::get();
    if (!files) {
        return false;
    }
    return parseFromAESFile(files->writablePathFor(name), separator, skipEmpty);
}

// Maps the tab-separated names in the first cell to their positions: "id\tname\thp" gives 0, 1 and
// 2. Empty names are dropped and take no position, and a repeated name keeps its last one.
bool DKstrParser::make_tsv_idx()
{
    m_index.clear();
    if (m_items.empty()) {
        return true;
    }
    std::vector<std::string> names;
    splitString(m_items.front(), '\t', names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        m_index[names[i]] = static_cast<int>(i);
    }
    return true;
}

int DKstrParser::idx(std::string_view columnName) const
{
    const auto it = m_index.find(columnName);
    if (it == m_index.end()) {
        dkDataError(dkFormat("DKstrParser::Idx - indexNotFound ID:%.*s",
                             static_cast<int>(columnName.size()), columnName.data()));
        // 0 is also a valid column, so after the report the caller goes on with the first column.
        return 0;
    }
    return it->second;
}

// The pointer belongs to the stored cell and dies with the next successful parse.
const char* DKstrParser::getStrAt(int i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_items.size()) {
        return nullptr;
    }
    return m_items[static_cast<std::size_t>(i)].c_str();
}

// The fallback covers only an index out of range; a cell that is present but empty or not numeric
// gives 0.
int DKstrParser::getIntAt(int i, int fallback) const
{
    const char* cell = getStrAt(i);
    return cell ? toInt(cell) : fallback;
}

float DKstrParser::getFloatAt(int i, float fallback) const
{
    const char* cell = getStrAt(i);
    return cell ? toFloat(cell) : fallback;
}

// Appends to `out` without clearing it, so callers pass a fresh vector. Empty pieces vanish:
// "1,,3" yields "1" and "3".
bool DKstrParser::getPiecesAt(int i, std::vector<std::string>& out) const
{
    const char* cell = getStrAt(i);
    if (!cell) {
        return false;
    }
    splitString(cell, ',', out);
    return true;
}

bool DKstrParser::getIntArrayAt(int i, std::vector<int>& out) const
{
    std::vector<std::string> pieces;
    if (!getPiecesAt(i, pieces)) {
        return false;
    }
    out.clear();
    for (const std::string& piece : pieces) {
        out.push_back(toInt(piece));
    }
    return true;
}

// Fills at most `capacity` entries and leaves the remaining ones untouched, so the caller should
// preset them. With capacity 3, "1,2,3,4" stores three numbers, reports once and still returns
// true.
bool DKstrParser::getIntArrayAt(int i, int* out, int capacity) const
{
    std::vector<std::string> pieces;
    if (!getPiecesAt(i, pieces)) {
        return false;
    }
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        // Comparing as signed numbers makes a negative capacity hold nothing instead of turning
        // into a huge unsigned one.
        if (out && static_cast<long long>(k) < capacity) {
            out[k] = toInt(pieces[k]);
        } else {
            dkDataError("DKstrParser:getIntArrayAt - Small destArray Size");
        }
    }
    return true;
}

// Reads "101:5,102:8" as 101 -> 5 and 102 -> 8; a repeated key keeps its last value. A malformed
// piece ends the read with false, and the pairs before it stay in `out`.
bool DKstrParser::getIntIntMapAt(int i, std::map<int, int>& out) const
{
    std::vector<std::string> pieces;
    if (!getPiecesAt(i, pieces)) {
        return false;
    }
    out.clear();
    for (const std::string& piece : pieces) {
        std::vector<std::string> pair;
        splitString(piece, ':', pair);
        if (pair.size() != 2) {
            dkDataError("DKstrParser:getIntIntMapAt - first,second NOT found");
            return false;
        }
        out[toInt(pair[0])] = toInt(pair[1]);
    }
    return true;
}

bool DKstrParser::loadDescFile(std::string_view path, std::map<int, std::string>& out)
{
    // A missing or empty file reads as one without rows: it still gets the
    // closing (0, "") entry, as every file does.
    if (!parseFromFile(path, '\n', true)) {
        // A failed parse keeps the old rows, which would otherwise be taken for this file's texts.
        m_items.clear();
    }
    fillDescMap(path, out);
    return true;
}

bool DKstrParser::loadDescText(std::string_view text, std::string_view fileName,
                               std::map<int, std::string>& out)
{
    if (!parse(text, '\n', true)) {
        m_items.clear();
    }
    fillDescMap(fileName, out);
    return true;
}

// Skips the header row, then gathers text rows under the latest "*id" row: "*12", "First",
// "Second" stores 12 -> "First\nSecond". `out` is not cleared, so several files can add to one
// map.
void DKstrParser::fillDescMap(std::string_view fileName, std::map<int, std::string>& out) const
{
    int currentId = 0;
    std::string currentText;
    // emplace never overwrites, so for a repeated id the first text stays and the later one is
    // only reported.
    const auto insert = [&] {
        if (!out.emplace(currentId, currentText).second) {
            dkDataError(dkFormat("DKstrParser::loadDescFile - SAME def ID:%i file-%.*s", currentId,
                                 static_cast<int>(fileName.size()), fileName.data()));
        }
    };
    for (std::size_t r = 1; r < m_items.size(); ++r) {
        const std::string& row = m_items[r];
        if (!row.empty() && row.front() == '*') {
            // An entry is complete only when the next marker arrives. Ids below 1 are not stored
            // here, which also covers the first marker, when nothing has been gathered yet.
            if (currentId > 0) {
                insert();
            }
            currentText.clear();
            currentId = toInt(std::string_view(row).substr(1));
        } else if (currentId < 1) {
            dkDataError("DKgamedata::UnitDesc Load - Idstr Token Not Started");
        } else {
            if (!currentText.empty()) {
                currentText.push_back('\n');
            }
            currentText.append(row);
        }
    }
    // No marker follows the last entry, so it is stored here; with no marker at all this is (0,
    // "").
    insert();
}

// An unreadable or empty file leaves `out` unchanged and still returns true.
bool DKstrParser::loadUiTextFile(std::string_view path, std::map<std::string, std::string>& out)
{
    if (parseFromFile(path, '\n', true)) {
        fillUiTextMap(path, out);
    }
    return true;
}

bool DKstrParser::loadUiText(std::string_view text, std::string_view fileName,
                             std::map<std::string, std::string>& out)
{
    if (parse(text, '\n', true)) {
        fillUiTextMap(fileName, out);
    }
    return true;
}

// Splits each row after the header at its first tab; later tabs stay in the text. Bars become line
// feeds in the key too, so a lookup must use the converted key.
void DKstrParser::fillUiTextMap(std::string_view fileName,
                                std::map<std::string, std::string>& out) const
{
    const int nameLength = static_cast<int>(fileName.size());
    for (std::size_t r = 1; r < m_items.size(); ++r) {
        const std::string_view row = m_items[r];
        const std::size_t tab = row.find('\t');
        // Rows without a tab or beyond the row limit are not key/text pairs.
        if (tab == std::string_view::npos || row.size() > kMaxUiTextRow) {
            const std::string_view shown = row.substr(0, std::min<std::size_t>(row.size(), 64));
            dkDataError(dkFormat("DKstrParser::loadUiTextFile - Invalid Str:%.*s file-%.*s",
                                 static_cast<int>(shown.size()), shown.data(), nameLength,
                                 fileName.data()));
            continue;
        }
        std::string key = barsToLineFeeds(row.substr(0, tab));
        std::string text = barsToLineFeeds(row.substr(tab + 1));
        // Only reported: the key is still stored with its empty text.
        if (text.empty()) {
            dkDataError(dkFormat("DKstrParser::loadUiTextFile - Invalid Str:%s file-%.*s",
                                 key.c_str(), nameLength, fileName.data()));
        }
        // The key is copied, not moved, because the message below still needs it. The first row
        // with a key wins.
        const auto [it, inserted] = out.emplace(key, std::move(text));
        if (!inserted) {
            dkDataError(dkFormat("DKstrParser::loadUiTextFile - SAME def ID:%s file-%.*s",
                                 key.c_str(), nameLength, fileName.data()));
        }
    }
}

// Appends the non-empty pieces to `out`. Each round moves `start` past the separator, and a last
// piece without one sets it to size + 1, which ends the loop.
void DKstrParser::splitString(std::string_view text, char separator, std::vector<std::string>& out)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            out.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
}

// Accepts digits only, so "-5" fails, while an empty text passes.
bool DKstrParser::isINT(std::string_view text)
{
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Reads leading blanks, one sign and then digits up to the first other character: "12abc" gives 12
// and "abc" gives 0.
int DKstrParser::toInt(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Saturate instead of overflowing; in-range cells read as atoi reads them.
    std::int64_t value = 0;
    // One above INT_MAX, the magnitude of INT_MIN, so "-2147483648" stays exact. Capping at every
    // digit keeps value * 10 + 9 far inside 64 bits however long the cell is.
    constexpr std::int64_t kLimit = static_cast<std::int64_t>(INT_MAX) + 1;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), kLimit);
    }
    if (negative) {
        return static_cast<int>(-value);
    }
    return static_cast<int>(std::min<std::int64_t>(value, INT_MAX));
}

float DKstrParser::toFloat(std::string_view text)
{
    // strtod needs a terminated string, which a view does not guarantee, hence the copy.
    const std::string cell(text.substr(0, text.find('\0')));
    const double value = std::strtod(cell.c_str(), nullptr);
    // Narrowing a double beyond the float range is undefined, and NaN from a
    // table would poison every figure derived from it.
    if (std::isnan(value)) {
        return 0.0f;
    }
    // Infinity is caught here as well: both "1e40" and "inf" become FLT_MAX.
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    if (value < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}
