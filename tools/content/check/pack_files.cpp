/*
 * Reads the pack's tables with DKstrParser and turns their cells into the file paths the tests
 * look for. readPackLines splits an archive into lines, readPackTable takes column positions from
 * the first line, and PackTable::cell then finds values by column name. tableNamedFiles adds
 * folder and extension to those values. A table that can't be read has no rows, so it adds no
 * paths.
 */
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
    // An unknown column or a row past the end also gives "". With 3 cells in a row, a column at
    // position 3 is already out of range.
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
    // A failed parse gives the same empty list as an archive with no lines, so callers can't tell
    // the two apart.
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
    // Set once there is a header line, even if no data rows follow.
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

std::map<std::string, std::set<std::string>> tableNamedFiles()
{
    std::map<std::string, std::set<std::string>> files;
    const PackTable units = readPackTable("dat/unit.zip");
    for (std::size_t r = 0; r < units.rows.size(); ++r) {
        files["unit armatures"].insert("unitccs/" + units.cell(r, "filename") + ".zip");
        for (const char* column : {"deadsnd", "showupsnd"}) {
            files["unit sounds"].insert("snd_ios/" + units.cell(r, column) + ".mp3");
        }
        // Such a unit needs two archives: filename "a" gives "unitccs/a.zip" above and
        // "unitccs/a_t.zip" here.
        if (units.number(r, "TypeEx") == 100) {
            files["hero mount armatures"].insert("unitccs/" + units.cell(r, "filename") + "_t.zip");
        }
    }
    const PackTable bullets = readPackTable("dat/bullets.zip");
    for (std::size_t r = 0; r < bullets.rows.size(); ++r) {
        files["fire sounds"].insert("snd_ios/" + bullets.cell(r, "FireSnd") + ".mp3");
        const std::string filename = bullets.cell(r, "filename");
        // The empty check must come first, since front() on an empty string is undefined.
        if (!filename.empty() && filename.front() == '_') {
            files["projectile armatures"].insert("bullet/" + filename + ".zip");
        }
    }
    const PackTable towers = readPackTable("dat/tower.zip");
    for (std::size_t r = 0; r < towers.rows.size(); ++r) {
        // Integer division leaves out ids 300 to 399: 305 / 100 is 3 and is skipped, 401 / 100 is
        // 4 and is kept.
        if (towers.number(r, "id") / 100 != 3) {
            files["gun armatures"].insert("towerccs/" + towers.cell(r, "filename") + ".zip");
        }
    }
    const PackTable items = readPackTable("dat/item.zip");
    for (std::size_t r = 0; r < items.rows.size(); ++r) {
        files["item icons"].insert("ui/" + items.cell(r, "btn_icon") + ".png");
        const std::string aim = items.cell(r, "aimpoint_ani");
        // A "0" in this column names no file, so no path is built from it.
        if (aim != "0") {
            files["aim markers"].insert("ui/" + aim + ".zip");
        }
        const std::string sound = items.cell(r, "sound");
        if (sound != "0") {
            files["item sounds"].insert("snd_ios/" + sound + ".mp3");
        }
    }
    for (int area = 1; area <= 5; ++area) {
        for (int location = 1; location <= 5; ++location) {
            // Area 2 and location 3 give map23. The 25 pictures come from the loops alone,
            // whatever the tables hold.
            files["stage pictures"].insert("stg/map" + std::to_string(area * 10 + location) + ".png");
        }
    }
    return files;
}

}  // namespace content::check
