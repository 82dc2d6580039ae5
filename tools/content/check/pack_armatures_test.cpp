/*
 * Checks that the pack's armatures open, parse and contain what the data tables call for. One part
 * walks the unit, tower, bullet and item tables and builds a map from armature path to required
 * movements, bones and events, to which fixed needs are added; a test then loads each mapped
 * armature and compares. Two further tests start from the pack itself: one reads the archives
 * outside dat/ and looks for their textures, the other compares the pictures of the lesson steps.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "engine/files/zip_archive.h"
#include "engine/formats/armature_json.h"
#include "rotwatch_settings.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

// "<folder>/<name>.zip" opened with the build's password and read by the
// engine's armature reader; nothing when either step fails.
std::optional<eng::ArmatureDescription> readArmature(eng::FileUtils& files,
                                                     const std::string& folder,
                                                     const std::string& name)
{
    const auto archive = files.getFileData(folder + "/" + name + ".zip");
    if (!archive) {
        return std::nullopt;
    }
    // The entry carries the archive's own name, so unit_zom_adam.zip must hold
    // unit_zom_adam.ExportJson.
    const auto json =
        eng::readZipEntry(*archive, name + ".ExportJson", rotwatch::settings::kArchivePassword);
    if (!json) {
        return std::nullopt;
    }
    return eng::readArmatureJson(std::string(json->begin(), json->end()));
}

// The result points into the armature passed in, so that armature must outlive it. A null result
// means there is no movement of that name.
const eng::ArmatureMovementDescription* movement(const eng::ArmatureDescription& armature,
                                                 const std::string& name)
{
    for (const auto& m : armature.movements) {
        if (m.name == name) {
            return &m;
        }
    }
    return nullptr;
}

bool hasBone(const eng::ArmatureDescription& armature, const std::string& name)
{
    return std::any_of(armature.bones.begin(), armature.bones.end(),
                       [&](const auto& bone) { return bone.name == name; });
}

// Adds up matching keys over the timelines of all bones, so it does not matter which bone carries
// the event.
int eventCount(const eng::ArmatureMovementDescription& m, const std::string& name)
{
    int count = 0;
    for (const auto& timeline : m.timelines) {
        for (const auto& key : timeline.keys) {
            count += key.event == name ? 1 : 0;
        }
    }
    return count;
}

// What one armature must hold: movements, bones, and movements that need
// (or must not have) an "atk" event.
struct ArmatureNeeds {
    std::set<std::string> movements;
    std::set<std::string> bones;
    std::set<std::string> strikes;  // need an "atk" event
    std::set<std::string> quiet;    // must not fire events (a stale strike report)
};

// Keys are "folder/name" without the extension. Indexing creates an entry on first mention and the
// sets merge later ones, so rows that share an armature add up their needs instead of replacing
// them.
std::map<std::string, ArmatureNeeds> neededArmatures()
{
    std::map<std::string, ArmatureNeeds> needs;
    const PackTable units = readPackTable("dat/unit.zip");
    for (std::size_t r = 0; r < units.rows.size(); ++r) {
        ArmatureNeeds& n = needs["unitccs/" + units.cell(r, "filename")];
        n.movements.insert({"walk", "attack", "stand", "spawn"});
        n.bones.insert("atk");
        n.quiet.insert({"walk", "stand", "spawn"});
        // Such a unit still needs an "attack" movement, but that movement may lack the "atk" event
        // because the unit deals no damage.
        const bool harmlessBlocker =
            units.number(r, "TypeEx") == 210 && units.decimal(r, "atk") <= 0;
        if (!harmlessBlocker) {
            n.strikes.insert("attack");
        }
        const int spawner = units.number(r, "spawner");
        const int id = units.number(r, "id");
        if (spawner == -3 || id == 4041 || id == 4043) {
            n.movements.insert({"blink_in", "blink_out"});
        }
        if (spawner == -2 || id == 4042) {
            n.movements.insert({"in_sunken", "out_sunken", "walk_sunken"});
            n.strikes.insert("attack_sunken");
        }
        // Only the strike set is filled here. The test looks up strike movements itself, so
        // "attack_r" need not be listed among the movements too.
        if (id >= 9000 && units.number(r, "bulletId") != 0) {
            n.strikes.insert("attack_r");
        }
        if (id >= 4041 && id <= 4043) {
            n.strikes.insert("attack2");
        }
        // These units need a second armature, named with "_t", that holds five directions.
        // Inserting it leaves the reference n valid, since std::map does not move its elements.
        if (units.number(r, "TypeEx") == 100) {
            needs["unitccs/" + units.cell(r, "filename") + "_t"].movements.insert(
                {"n", "ne", "e", "se", "s"});
        }
    }
    // Asked for whatever the unit table says about this armature's attack.
    needs["unitccs/unit_zom_adam"].strikes.insert("attack");
    const PackTable towers = readPackTable("dat/tower.zip");
    for (std::size_t r = 0; r < towers.rows.size(); ++r) {
        const std::string filename = towers.cell(r, "filename");
        needs["towerccs/turret"].movements.insert(towers.cell(r, "turret"));
        needs["eff_flash/muzzleflash"].movements.insert(towers.cell(r, "flashname"));
        // Integer division picks ids 300 to 399: 302 / 100 is 3. Those towers are movements inside
        // the shared bar1 armature, while the others have an armature of their own with five
        // directions.
        if (towers.number(r, "id") / 100 == 3) {
            needs["towerccs/bar1"].movements.insert({filename, filename + "_a"});
            needs["towerccs/bar1"].bones.insert("muzzle");
        } else {
            ArmatureNeeds& gun = needs["towerccs/" + filename];
            gun.movements.insert({"n", "ne", "e", "se", "s"});
            gun.bones.insert({"muzzle", "char_root"});
        }
    }
    needs["towerccs/gun1"].movements.insert("n");
    needs["eff_flash/muzzleflash"].movements.insert("null");
    for (int level = 1; level <= 5; ++level) {
        ArmatureNeeds& base = needs["towerccs/base0" + std::to_string(level)];
        base.movements.insert({"100", "75", "50", "25"});
        base.bones.insert({"muzzle_ne", "muzzle_se", "muzzle_nw", "muzzle_sw", "char_e", "char_w"});
    }
    // This reference stays in use while the loop below adds more map entries, which std::map
    // allows.
    ArmatureNeeds& bullets = needs["bullet/rwbullets"];
    bullets.movements.insert({"bullet2", "bullet1_p", "bullet3", "bullet_d1"});
    bullets.bones.insert({"bull", "root"});
    const PackTable rows = readPackTable("dat/bullets.zip");
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        const std::string filename = rows.cell(r, "filename");
        // A leading underscore is not part of the movement name: "_hit" asks for "hit".
        std::string impact = rows.cell(r, "boomAni");
        if (impact.front() == '_') {
            impact.erase(0, 1);
        }
        const int proj = rows.number(r, "projType");
        // An underscore in front marks a bullet with its own armature. The name, underscore
        // included, is both archive and movement, and the impact is expected there too, so the
        // shared armature gets nothing from this row.
        if (filename.front() == '_') {
            needs["bullet/" + filename].movements.insert({filename, impact});
            continue;
        }
        bullets.movements.insert(impact);
        // Type 202 needs three movements: for "x" they are "x", "x_1" and "x_2". Types 100 to 103
        // need only the impact added above, and other types need the one named after the file.
        if (proj == 202) {
            bullets.movements.insert({filename, filename + "_1", filename + "_2"});
        } else if (proj < 100 || proj > 103) {
            bullets.movements.insert(filename);
        }
    }
    const PackTable items = readPackTable("dat/item.zip");
    for (std::size_t r = 0; r < items.rows.size(); ++r) {
        const std::string aim = items.cell(r, "aimpoint_ani");
        // A cell of "0" names no armature, so the row asks for nothing.
        if (aim != "0") {
            needs["ui/" + aim].movements.insert("default");
            needs["ui/" + aim].bones.insert("frame2");
        }
    }
    needs["ui/rw_rallypoint"].movements.insert({"loop", "flash"});
    needs["ui/rw_tutorial1"].movements.insert({"tut1", "tut2", "tut3", "tut4", "tut5"});
    needs["ui/ui_jimmy"].movements.insert({"idle1", "idle2", "idle3", "change", "buy1", "show1"});
    for (int page = 1; page <= 22; ++page) {
        needs["scene/zombiecomic_pg" + std::to_string(page)].movements.insert("pg" +
                                                                              std::to_string(page));
    }
    return needs;
}

using ContentPackArmatures = PackTest;

// Missing movements and bones are collected as separate failures, but an armature that cannot be
// read ends the test, as nothing after it could be compared.
TEST_F(ContentPackArmatures, EveryArmatureOpensLoadsAndHasWhatTheGamePlays)
{
    for (const auto& [path, need] : neededArmatures()) {
        SCOPED_TRACE(path);
        const std::string folder = path.substr(0, path.find('/'));
        const std::string name = path.substr(path.find('/') + 1);
        EXPECT_EQ(name.find('.'), std::string::npos);
        const auto armature = readArmature(app.files(), folder, name);
        ASSERT_TRUE(armature);
        for (const std::string& m : need.movements) {
            EXPECT_TRUE(movement(*armature, m)) << "movement " << m;
        }
        for (const std::string& bone : need.bones) {
            EXPECT_TRUE(hasBone(*armature, bone)) << "bone " << bone;
        }
        // A strike must exist, fire "atk" at least once and not loop. Existence is asserted first
        // because the pointer is used right after.
        for (const std::string& m : need.strikes) {
            const auto* found = movement(*armature, m);
            ASSERT_TRUE(found) << "movement " << m;
            EXPECT_GE(eventCount(*found, "atk"), 1) << m;
            EXPECT_FALSE(found->loop) << m << " must end to report";
        }
        // A quiet movement that is absent is passed over here, since the same names are in the
        // movements set and were reported above.
        for (const std::string& m : need.quiet) {
            if (const auto* found = movement(*armature, m)) {
                for (const auto& timeline : found->timelines) {
                    for (const auto& key : timeline.keys) {
                        EXPECT_TRUE(key.event.empty()) << m << " fires " << key.event;
                    }
                }
            }
        }
    }
}

// Every armature in the pack, needed or not, reads back, and its textures
// are loose pictures beside it, numbered from 0 without gaps.
TEST_F(ContentPackArmatures, EveryArchiveReadsAndItsTexturesExist)
{
    int armatures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(packRoot())) {
        const std::string relative = std::filesystem::relative(entry.path(), packRoot()).string();
        // The archives under dat/ hold text tables, not armatures.
        if (entry.path().extension() != ".zip" || relative.rfind("dat/", 0) == 0) {
            continue;
        }
        SCOPED_TRACE(relative);
        ++armatures;
        const std::string folder = relative.substr(0, relative.find('/'));
        const auto armature = readArmature(app.files(), folder, entry.path().stem().string());
        ASSERT_TRUE(armature);
        for (std::size_t i = 0; i < armature->textures.size(); ++i) {
            // The order counts as well: textures 0 and 1 of unit_zom_adam must be unit_zom_adam0
            // and unit_zom_adam1.
            EXPECT_EQ(armature->textures[i], entry.path().stem().string() + std::to_string(i));
            EXPECT_TRUE(app.files().isFileExist(folder + "/" + armature->textures[i] + ".png"));
        }
    }
    // Without a lower bound, a walk that found no archives would pass.
    EXPECT_GT(armatures, 80);
}

// The basic-controls lesson shows a sketch of its own in each of its five
// steps (it showed the same tower place five times), each a picture of its own.
TEST_F(ContentPackArmatures, EachLessonStepShowsItsOwnSketch)
{
    const auto lesson = readArmature(app.files(), "ui", "rw_tutorial1");
    ASSERT_TRUE(lesson);
    // Holds the raw bytes of each picture, so two files with different names but equal content
    // count as a repeat.
    std::set<std::string> frames;
    for (int step = 1; step <= 5; ++step) {
        const std::string name = "tut" + std::to_string(step);
        const eng::ArmatureMovementDescription* m = movement(*lesson, name);
        ASSERT_NE(m, nullptr) << name;
        std::set<std::string> shown;
        for (const auto& timeline : m->timelines) {
            // Only the first key decides whether a sketch is visible. For "tut2" the set must come
            // out as exactly "scene2", so both a missing sketch and an extra one fail.
            if (timeline.bone.rfind("scene", 0) == 0 && !timeline.keys.empty() &&
                timeline.keys.front().opacity > 0) {
                shown.insert(timeline.bone);
            }
        }
        EXPECT_EQ(shown, (std::set<std::string>{"scene" + std::to_string(step)})) << name;
    }
    for (const auto& bone : lesson->bones) {
        if (bone.name.rfind("scene", 0) == 0) {
            ASSERT_FALSE(bone.displays.empty()) << bone.name;
            const auto bytes = app.files().getFileData("ui/" + bone.displays.front().name);
            ASSERT_TRUE(bytes) << bone.name;
            EXPECT_TRUE(frames.insert(std::string(bytes->begin(), bytes->end())).second)
                << bone.name << " repeats another step's picture";
        }
    }
    // Together with the repeat check above, this requires exactly five sketch bones, each with its
    // own picture.
    EXPECT_EQ(frames.size(), 5u);
}

}  // namespace

}  // namespace content::check
