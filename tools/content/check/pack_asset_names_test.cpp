#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

// Files the tables name, by the folder they must be in. The pictures,
// armatures and sounds come from other generator modules; each group is
// checked once its folder exists in the pack, so a module that starts
// writing a folder is held to every name the data gives it.
std::map<std::string, std::set<std::string>> namedFiles()
{
    std::map<std::string, std::set<std::string>> files;
    const PackTable units = readPackTable("dat/unit.zip");
    for (std::size_t r = 0; r < units.rows.size(); ++r) {
        files["unitccs"].insert("unitccs/" + units.cell(r, "filename") + ".zip");
        for (const char* column : {"deadsnd", "showupsnd"}) {
            files["snd_ios"].insert("snd_ios/" + units.cell(r, column) + ".mp3");
        }
        if (units.number(r, "TypeEx") == 100) {
            files["unitccs"].insert("unitccs/" + units.cell(r, "filename") + "_t.zip");
        }
    }
    const PackTable bullets = readPackTable("dat/bullets.zip");
    for (std::size_t r = 0; r < bullets.rows.size(); ++r) {
        files["snd_ios"].insert("snd_ios/" + bullets.cell(r, "FireSnd") + ".mp3");
        const std::string filename = bullets.cell(r, "filename");
        if (!filename.empty() && filename.front() == '_') {
            files["bullet"].insert("bullet/" + filename + ".zip");
        }
    }
    const PackTable towers = readPackTable("dat/tower.zip");
    for (std::size_t r = 0; r < towers.rows.size(); ++r) {
        if (towers.number(r, "id") / 100 != 3) {
            files["towerccs"].insert("towerccs/" + towers.cell(r, "filename") + ".zip");
        }
    }
    const PackTable items = readPackTable("dat/item.zip");
    for (std::size_t r = 0; r < items.rows.size(); ++r) {
        files["ui"].insert("ui/" + items.cell(r, "btn_icon") + ".png");
        const std::string aim = items.cell(r, "aimpoint_ani");
        if (aim != "0") {
            files["ui"].insert("ui/" + aim + ".zip");
        }
        const std::string sound = items.cell(r, "sound");
        if (sound != "0") {
            files["snd_ios"].insert("snd_ios/" + sound + ".mp3");
        }
    }
    for (int area = 1; area <= 5; ++area) {
        for (int location = 1; location <= 5; ++location) {
            files["stg"].insert("stg/map" + std::to_string(area * 10 + location) + ".png");
        }
    }
    return files;
}

using ContentPackAssetNames = PackTest;

TEST_F(ContentPackAssetNames, EveryFileTheTablesNameExistsOnceItsFolderDoes)
{
    for (const auto& [folder, paths] : namedFiles()) {
        if (!std::filesystem::is_directory(packRoot() + folder)) {
            continue;
        }
        for (const std::string& path : paths) {
            EXPECT_TRUE(app.files().isFileExist(path)) << path;
        }
    }
}

}  // namespace

}  // namespace content::check
