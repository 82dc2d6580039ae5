#include "tools/content/check/pack_files.h"

#include "game/data/DKstrParser.h"
#include "game/data/dkDataFiles.h"

namespace content::check {

std::string packRoot()
{
    return std::string(ROTWATCH_CONTENT_PACK) + "/";
}

std::string PackTable::cell(std::size_t row, const std::string& column) const
{
    const auto it = columns.find(column);
    if (row >= rows.size() || it == columns.end() ||
        static_cast<std::size_t>(it->second) >= rows[row].size()) {
        return {};
    }
    return rows[row][static_cast<std::size_t>(it->second)];
}

int PackTable::number(std::size_t row, const std::string& column) const
{
    return DKstrParser::toInt(cell(row, column));
}

float PackTable::decimal(std::size_t row, const std::string& column) const
{
    return DKstrParser::toFloat(cell(row, column));
}

std::vector<std::string> readPackLines(std::string_view path)
{
    DKstrParser parser;
    if (!parser.parseFromFile(path, '\n', true)) {
        return {};
    }
    return parser.getItems();
}

PackTable readPackTable(std::string_view path, char separator)
{
    PackTable table;
    const std::vector<std::string> lines = readPackLines(path);
    if (lines.empty()) {
        return table;
    }
    table.read = true;
    const std::vector<std::string> header = split(lines.front(), separator);
    for (std::size_t i = 0; i < header.size(); ++i) {
        table.columns[header[i]] = static_cast<int>(i);
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        DKstrParser row;
        row.parse(lines[i], separator, true);
        table.rows.push_back(row.getItems());
    }
    return table;
}

std::optional<std::string> readPackText(std::string_view path)
{
    std::string entry;
    if (!dkZipEntryName(path, ".txt", entry)) {
        return std::nullopt;
    }
    const auto bytes = getFileDataFromZipEncripted(path, entry);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> out;
    DKstrParser::splitString(text, separator, out);
    return out;
}

}  // namespace content::check
