#include "tools/content/content_modules.h"

#include <set>
#include <string>

#include "tools/content/armatures/unit_armatures.h"
#include "tools/content/pack_writer.h"
#include "tools/content/tables/unit_rows.h"

namespace content {

namespace {

// Unit ids whose behaviour plays movements beyond the common set.
constexpr int kTeleporterSpawner = -3;
constexpr int kMorpherSpawner = -2;
constexpr int kBlockerTypeEx = 210;
constexpr int kHeroTypeEx = 100;

UnitMoves movesOf(const UnitRow& unit)
{
    UnitMoves moves;
    const int spawner = unit.spawner.empty() ? 0 : unit.spawner.front();
    // A blocker strikes only when it deals damage; a barricade that holds
    // zombies without hurting them must have no "atk" event at all.
    moves.attackEvent = !(unit.typeEx == kBlockerTypeEx && unit.atk <= 0);
    moves.ranged = unit.id >= 9000 && unit.bulletId != 0;
    moves.blink = spawner == kTeleporterSpawner || unit.id == 4041 || unit.id == 4043;
    moves.sunken = spawner == kMorpherSpawner || unit.id == 4042;
    return moves;
}

void writeUnits(PackWriter& pack)
{
    std::set<std::string> written;
    for (const UnitRow& unit : unitRows()) {
        if (written.insert(unit.filename).second) {
            makeUnitArmature(unit.filename, movesOf(unit)).write(pack, "unitccs");
        }
        if (unit.typeEx == kHeroTypeEx) {
            const std::string mount = std::string(unit.filename) + "_t";
            if (written.insert(mount).second) {
                makeHeroMountArmature(mount, unit.filename).write(pack, "unitccs");
            }
        }
    }
    // The fallback of every unit whose armature is missing.
    if (written.insert("unit_zom_adam").second) {
        makeUnitArmature("unit_zom_adam", UnitMoves{}).write(pack, "unitccs");
    }
}

}  // namespace

void generateArmatures(PackWriter& pack)
{
    writeUnits(pack);
    makeShopKeeperArmature().write(pack, "ui");
}

}  // namespace content
