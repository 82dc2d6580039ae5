/*
 * Turns the in-memory rows for units, bullets, towers, items, hero buffs and stage rewards into
 * text tables and hands them to the pack writer. Each builder adds a header row and then one row
 * per struct, with every cell in header order, and returns the finished TableText by value. The
 * table gathers its errors while it is being filled, so writeTable reads them only afterwards,
 * just before it writes the archive. Korean names and descriptions are left out here, because the
 * texts module writes them from the same rows.
 */
#include "tools/content/content_modules.h"

#include <string>

#include "tools/content/pack_writer.h"
#include "tools/content/table_text.h"
#include "tools/content/tables/bullet_rows.h"
#include "tools/content/tables/item_rows.h"
#include "tools/content/tables/reward_rows.h"
#include "tools/content/tables/tower_rows.h"
#include "tools/content/tables/unit_rows.h"

namespace content {

namespace {

// Column order is free except that the unit name must come first and the
// reward table is read by position; every column the loaders ask for is in
// the header, since a missing one is reported on every row.
TableText unitTable()
{
    TableText table("unit.txt", '\t');
    table.addRow({"name", "id", "filename", "aniFPS", "TypeEx", "Immune", "spd", "hp", "score",
                  "bulletId", "atkRange", "p_def", "m_def", "timeout", "n_zom_hold", "base_dmg",
                  "atk", "actionsnd", "deadsnd", "showupsnd", "deadani", "spawner"});
    // UnitRow declares showupsnd before deadsnd, but the header has them the other way round. Both
    // are plain strings, so swapping the cells would compile and silently exchange the two sounds.
    // No field backs actionsnd, which is "0" on every row.
    for (const UnitRow& u : unitRows()) {
        // aniFPS only scales the walk; 1.0 plays the armature at its own speed.
        table.addRow({u.name, cellInt(u.id), u.filename, cellFloat(1.0f), cellInt(u.typeEx),
                      cellInt(u.immune), cellFloat(u.spd), cellFloat(u.hp), cellInt(u.score),
                      cellInt(u.bulletId), cellInt(u.atkRange), cellFloat(u.pDef),
                      cellFloat(u.mDef), cellFloat(u.timeout), cellInt(u.nZomHold),
                      cellFloat(u.baseDmg), cellFloat(u.atk), "0", u.deadsnd, u.showupsnd,
                      u.deadani, cellInts(u.spawner)});
    }
    return table;
}

TableText bulletTable()
{
    TableText table("bullets.txt", '\t');
    table.addRow({"id", "damage", "projType", "Immune", "velocity", "atkType", "atkTypeEx",
                  "armor_piercing", "armor_damage", "addDmg_type", "splash_rad", "splash_decay",
                  "boomAni", "deadAni", "FireSnd", "filename", "name"});
    for (const BulletRow& b : bulletRows()) {
        // The addDmg_type cell carries two values, the type and then the percentage. The file name
        // also fills the name column, as BulletRow supplies no separate name here.
        table.addRow({cellInt(b.id), cellFloat(b.damage), cellInt(b.projType), cellInt(b.immune),
                      cellFloat(b.velocity), cellInt(b.atkType), cellInt(b.atkTypeEx),
                      cellFloat(b.armorPiercing), cellFloat(b.armorDamage),
                      cellInts({b.addDmgType, b.addDmgPercent}), cellFloat(b.splashRad),
                      cellFloat(b.splashDecay), b.boomAni, b.deadAni, b.fireSnd, b.filename,
                      b.filename});
    }
    return table;
}

TableText towerTable()
{
    TableText table("tower.txt", '\t');
    table.addRow({"id", "name", "bulletID", "range", "price", "resell_per", "atk_rate", "burst",
                  "burstrate", "filename", "flashname", "turret"});
    for (const TowerRow& t : towerRows()) {
        // The bullet id goes out undecoded whatever the tower type: camp 901 writes 101401, which
        // packs gun part 101 and mine part 401 into one number.
        table.addRow({cellInt(t.id), t.name, cellInt(t.bulletId), cellFloat(t.range),
                      cellInt(t.price), cellFloat(t.resellPer), cellFloat(t.atkRate),
                      cellInt(t.burst), cellFloat(t.burstRate), t.filename, t.flashname,
                      t.turret});
    }
    return table;
}

TableText itemTable()
{
    TableText table("item.txt", '\t');
    table.addRow({"id", "spawnType", "spawnId", "cooltime", "exType", "price", "priceZ",
                  "upgrade_from", "aimpoint_ani", "stackable", "btn_icon", "sound", "name"});
    for (const ItemRow& i : itemRows()) {
        // The icon name is derived from the id, so renumbering an item also changes the icon it
        // asks for.
        table.addRow({cellInt(i.id), cellInt(i.spawnType), cellInt(i.spawnId),
                      cellFloat(i.cooltime), cellInt(i.exType), cellInt(i.price),
                      cellInt(i.priceZ), cellInt(i.upgradeFrom), i.aimpointAni,
                      cellInt(i.stackable), "item_" + std::to_string(i.id), i.sound, i.name});
    }
    return table;
}

TableText heroBuffTable()
{
    TableText table("unit_pc_ex.txt", '\t');
    table.addRow({"id", "exfire", "range_ex", "firerate_ex", "power_ex"});
    for (const HeroBuffRow& h : heroBuffRows()) {
        table.addRow({cellInt(h.id), cellInt(h.exfire), cellFloat(h.rangeEx),
                      cellFloat(h.firerateEx), cellFloat(h.powerEx)});
    }
    return table;
}

TableText rewardTable()
{
    TableText table("reward_dat.txt", '\t');
    // Two cells per row: the map id, then all three rewards packed into one. The first stage gives
    // 40, 60 and 90 in that order, and reordering them would swap difficulties without any error.
    table.addRow({"map", "easy,normal,hard"});
    for (const RewardRow& r : rewardRows()) {
        table.addRow({cellInt(r.mapId), cellInts({r.easy, r.normal, r.hard})});
    }
    return table;
}

// Errors do not skip the write: each one is passed to pack.fail first, and the archive is then
// written from whatever text the table holds.
void writeTable(PackWriter& pack, const std::string& base, const TableText& table)
{
    for (const std::string& error : table.getErrors()) {
        pack.fail(error);
    }
    pack.writeTableArchive("dat", base, table.getText());
}

}  // namespace

// The base name given here repeats the one inside each builder without ".txt", so a rename has to
// be made in both places.
void generateTables(PackWriter& pack)
{
    writeTable(pack, "unit", unitTable());
    writeTable(pack, "bullets", bulletTable());
    writeTable(pack, "tower", towerTable());
    writeTable(pack, "item", itemTable());
    writeTable(pack, "unit_pc_ex", heroBuffTable());
    writeTable(pack, "reward_dat", rewardTable());
}

}  // namespace content
