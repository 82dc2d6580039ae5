/*
 * Turns the unit, tower, bullet and item rows into armatures and writes them to the pack, each
 * kind under its own folder. Four writers run one after another and share nothing but the pack.
 * Each gathers the names its rows mention and drops repeats, so rows that share a name lead to one
 * armature, or one entry in a combined armature. A few names are written whatever the rows say,
 * because they serve as fallbacks.
 */
#include "tools/content/content_modules.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/data/sUnitdef.h"
#include "tools/content/armatures/effect_armatures.h"
#include "tools/content/armatures/tower_armatures.h"
#include "tools/content/armatures/unit_armatures.h"
#include "tools/content/pack_writer.h"
#include "tools/content/sheets/comic_panels.h"
#include "tools/content/tables/bullet_rows.h"
#include "tools/content/tables/item_rows.h"
#include "tools/content/tables/tower_rows.h"
#include "tools/content/tables/unit_rows.h"

namespace content {

namespace {

constexpr int kTeleporterSpawner = -3;
constexpr int kMorpherSpawner = -2;
constexpr int kBarracksType = 3;
constexpr int kDamageOverTime = 3;
constexpr int kMineProjectile = 202;

// Searches the list instead of using a set, so names keep the order in which the rows first
// mention them and the output follows the tables.
void addOnce(std::vector<std::string>& list, const std::string& name)
{
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        list.push_back(name);
    }
}

UnitMoves movesOf(const UnitRow& unit)
{
    UnitMoves moves;
    // Only the first spawner entry counts; an empty list becomes 0, which matches neither spawner
    // constant.
    const int spawner = unit.spawner.empty() ? 0 : unit.spawner.front();
    // A blocker strikes only when it deals damage; a barricade that holds
    // zombies without hurting them must have no "atk" event at all.
    moves.attackEvent = !(unit.typeEx == kTypeExStationary && unit.atk <= 0);
    // Both conditions are needed: a unit with an id below 9000 gets no ranged moves even if its
    // row names a bullet.
    moves.ranged = unit.id >= 9000 && unit.bulletId != 0;
    // The ids listed here and in the next line get their move whatever their spawner is.
    moves.blink = spawner == kTeleporterSpawner || unit.id == 4041 || unit.id == 4043;
    moves.sunken = spawner == kMorpherSpawner || unit.id == 4042;
    return moves;
}

void writeUnits(PackWriter& pack)
{
    std::set<std::string> written;
    for (const UnitRow& unit : unitRows()) {
        // The first row with a filename decides the armature's moves, and later rows with the same
        // filename are skipped. Rows that share one therefore need to agree on the moves.
        if (written.insert(unit.filename).second) {
            makeUnitArmature(unit.filename, movesOf(unit)).write(pack, "unitccs");
        }
        // Stands outside the filename check, so a hero whose body an earlier row already wrote
        // still gets its mount.
        if (unit.typeEx == kTypeExHero) {
            const std::string mount = std::string(unit.filename) + "_t";
            if (written.insert(mount).second) {
                makeHeroMountArmature(mount, unit.filename).write(pack, "unitccs");
            }
        }
    }
    // The fallback of every unit whose armature is missing.
    if (written.insert("unit_zom_adam").second) {
        // Skipped when a row already uses this name, so the plain default moves do not replace
        // that unit's own.
        makeUnitArmature("unit_zom_adam", UnitMoves{}).write(pack, "unitccs");
    }
}

// Collects all names before writing, because the turret, barracks and flash armatures each take
// their whole list at once, while every gun becomes an armature of its own.
void writeTowers(PackWriter& pack)
{
    std::vector<std::string> bodies;
    std::vector<std::string> guns = {"gun1"};  // the fallback gun exists whatever the rows say
    std::vector<std::string> barracks;
    std::vector<std::string> flashes;
    for (const TowerRow& tower : towerRows()) {
        addOnce(bodies, tower.turret);
        // The row says "null" as text when a tower has no flash.
        if (std::string(tower.flashname) != "null") {
            addOnce(flashes, tower.flashname);
        }
        // The hundreds of the id give the type: 302 / 100 is 3 and goes to the barracks, 204 / 100
        // is 2 and goes to the guns.
        if (tower.id / 100 == kBarracksType) {
            addOnce(barracks, tower.filename);
        } else {
            addOnce(guns, tower.filename);
        }
    }
    makeTurretArmature(bodies).write(pack, "towerccs");
    for (const std::string& gun : guns) {
        makeGunArmature(gun).write(pack, "towerccs");
    }
    makeBarracksArmature(barracks).write(pack, "towerccs");
    makeMuzzleFlashArmature(flashes).write(pack, "eff_flash");
    for (int level = 1; level <= 5; ++level) {
        makeBaseCampArmature(level).write(pack, "towerccs");
    }
}

// Gives the movement name without the marker: "_boom" and "boom" both become "boom". Only one
// underscore is removed, and an empty name stays empty.
std::string impactMovement(const std::string& boomAni)
{
    // A leading '_' only tells the bullet to stay in place.
    return !boomAni.empty() && boomAni.front() == '_' ? boomAni.substr(1) : boomAni;
}

void writeBullets(PackWriter& pack)
{
    std::vector<std::string> effects;
    std::vector<std::string> looping;
    for (const BulletRow& bullet : bulletRows()) {
        const std::string filename = bullet.filename;
        const std::string impact = impactMovement(bullet.boomAni);
        // Reading the first character requires every bullet row to have a filename that is not
        // empty.
        if (filename.front() == '_') {
            makeSatelliteArmature(filename, impact).write(pack, "bullet");
        } else if (bullet.projType == kMineProjectile) {
            // A mine needs three movements: the plain filename and the same name with "_1" and
            // "_2".
            for (const char* suffix : {"", "_1", "_2"}) {
                addOnce(effects, filename + suffix);
            }
        } else if (bullet.projType < 100 || bullet.projType > 103) {
            addOnce(effects, filename);  // homing kinds show a picture instead
        }
        // Runs for every kind of bullet, including those whose own filename was left out or went
        // to a satellite armature.
        addOnce(effects, impact);
        if (bullet.atkType == kDamageOverTime) {
            // The impact is already in the effects list, so this list only marks which of them
            // loop. One damage-over-time bullet is enough to make an impact loop for all bullets
            // that share it.
            addOnce(looping, impact);
        }
    }
    makeBulletArmature(effects, looping).write(pack, "bullet");
}

void writeInterface(PackWriter& pack)
{
    makeRallyPointArmature().write(pack, "ui");
    std::vector<std::string> aims;
    for (const ItemRow& item : itemRows()) {
        // The text "0" stands for an item without an aim; items with the same aim share one
        // armature.
        if (std::string(item.aimpointAni) != "0") {
            addOnce(aims, item.aimpointAni);
        }
    }
    for (const std::string& aim : aims) {
        makeAimArmature(aim).write(pack, "ui");
    }
    makeTutorialArmature().write(pack, "ui");
    makeShopKeeperArmature().write(pack, "ui");
    for (int page = 1; page <= kComicPages; ++page) {
        std::vector<std::string> panels;
        for (int panel = 1; panel <= kComicPanelsPerPage; ++panel) {
            // Pages and panels count from 1, and the frames are passed on in panel order.
            panels.push_back(comicPanelFrame(page, panel));
        }
        makeComicPageArmature(page, panels)
            .write(pack, "scene");
    }
}

}  // namespace

void generateArmatures(PackWriter& pack)
{
    writeUnits(pack);
    writeTowers(pack);
    writeBullets(pack);
    writeInterface(pack);
}

}  // namespace content
