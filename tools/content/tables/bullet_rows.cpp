#include "tools/content/tables/bullet_rows.h"

namespace content {

// Every special-weapon shot has a splash radius: weapons fire at a point, not
// at a unit, so a single-target shot would hit nothing. Molotov shots keep
// atkTypeEx at 100 or more (seconds x 100 + ticks), which the damage-per-second
// figure divides by. The speed buff uses digit 6 (x2); digit 4 has no
// multiplier. "hit1", "boom6" and "boom9" must each be named by some death
// effect here or in the unit table, or the game never caches them.
const std::vector<BulletRow>& bulletRows()
{
    static const std::vector<BulletRow> rows = {
        // id, dmg, proj, imm, vel, atkType, atkTypeEx, ap, ad, addType, add%, splash, decay,
        // boomAni, deadAni, FireSnd, filename
        {151, 4, 102, 100, 400, 111, 800, 0, 0, 0, 0, 0, 0, "zap_hit", "hit1", "fire_zap",
         "bul_zap"},
        {200, 0, 203, 100, 300, 1, 0, 0, 0, 0, 0, 0, 0, "splat1", "hit1", "fire_release",
         "fx_release"},
        {1101, 8, 100, 1, 700, 1, 515, 0, 0, 0, 0, 0, 0, "gun_hit1", "zboom1", "fire_gun1",
         "bul_gun1"},
        {1102, 12, 100, 1, 700, 1, 515, 0, 0, 0, 0, 0, 0, "gun_hit1", "zboom1", "fire_gun1",
         "bul_gun1"},
        {1103, 15, 100, 1, 700, 1, 520, 0, 0, 0, 0, 0, 0, "gun_hit1", "zboom1", "fire_gun1",
         "bul_gun1"},
        {1104, 9, 102, 1, 800, 1, 0, 0, 0, 0, 0, 0, 0, "gun_hit1", "zboom1", "fire_mg",
         "bul_gun4"},
        {1105, 80, 101, 1, 1000, 1, 0, 0.3f, 0, 0, 0, 0, 0, "gun_hit1", "zboom3", "fire_snipe",
         "bul_gun5"},
        {1201, 3, 200, 2, 300, 3, 305, 0, 0, 0, 0, 35, 0, "fire1", "zboom2", "fire_molo",
         "molo_fly"},
        {1202, 4, 200, 2, 300, 3, 306, 0, 0, 0, 0, 40, 0, "fire1", "zboom2", "fire_molo",
         "molo_fly"},
        {1203, 5, 200, 2, 300, 3, 307, 0, 0, 0, 0, 45, 0, "fire1", "zboom2", "fire_molo",
         "molo_fly"},
        {1204, 8, 200, 2, 300, 3, 408, 0, 0, 0, 0, 55, 0, "fire1", "zboom2", "fire_molo",
         "molo_fly"},
        {1205, 4, 200, 2, 300, 3, 306, 0, 0.1f, 0, 0, 45, 0, "fire2", "zboom2", "fire_molo",
         "molo_fly"},
        {1304, 6, 100, 1, 700, 1, 0, 0, 0, 0, 0, 0, 0, "gun_hit1", "zboom1", "fire_gun1",
         "bul_gun1"},
        {1401, 20, 202, 4, 400, 1, 22, 0, 0, 4, 150, 40, 0, "boom1", "boom1", "fire_mine",
         "mine1"},
        {1402, 28, 202, 4, 400, 1, 22, 0, 0, 4, 150, 40, 0, "boom1", "boom1", "fire_mine",
         "mine1"},
        {1403, 36, 202, 4, 400, 1, 22, 0, 0, 4, 150, 40, 0, "boom1", "boom1", "fire_mine",
         "mine1"},
        {1404, 60, 202, 4, 400, 1, 25, 0, 0, 4, 150, 55, 0, "boom2", "boom1", "fire_mine",
         "mine2"},
        {1405, 30, 202, 4, 400, 1, 22, 0, 0.2f, 4, 150, 45, 0, "boom1", "boom1", "fire_mine",
         "mine1"},
        {1501, 20, 103, 1, 800, 1, 1020, 0, 0, 0, 0, 0, 0, "gun_hit1", "zboom3", "fire_hero",
         "bul_hero1"},
        {1502, 30, 103, 1, 800, 1, 1020, 0, 0, 0, 0, 0, 0, "gun_hit1", "zboom3", "fire_hero",
         "bul_hero1"},
        {1503, 40, 103, 1, 800, 1, 1020, 0, 0, 0, 0, 30, 0, "boom1", "zboom3", "fire_hero",
         "bul_hero1"},
        {2101, 15, 203, 100, 300, 1, 0, 0, 0, 0, 0, 50, 0, "boom2", "boom1", "fire_blast",
         "fx_blast"},
        {2102, 3, 100, 100, 350, 2, 0, 0, 0, 0, 0, 0, 0, "splat1", "hit1", "fire_spit",
         "bul_spit"},
        {2103, -15, 203, 100, 300, 102, 1200, 0, 0, 0, 0, 60, 0, "splat1", "hit1", "fire_heal",
         "fx_heal"},
        {2104, 0, 203, 100, 300, 101, 1036, 0, 0, 0, 0, 60, 0, "splat1", "hit1", "fire_scream",
         "fx_scream"},
        {2105, 4, 0, 100, 300, 10, 1000, 0, 0, 0, 0, 0, 0, "splat1", "hit1", "fire_bite",
         "fx_bite"},
        {2106, 6, 0, 100, 300, 11, 2, 0, 0, 0, 0, 0, 0, "splat1", "hit1", "fire_smash",
         "fx_smash"},
        {3001, 30, 203, 1, 300, 1, 0, 0, 0, 0, 0, 55, 0, "boom2", "boom6", "fire_bomb",
         "fx_bomb"},
        {3002, 60, 100, 100, 1000, 5, 2020, 0, 0, 0, 0, 18, 0.5f, "gun_hit1", "zboom3",
         "fire_snipe", "bul_snipe"},
        {3003, 4, 204, 1, 300, 3, 510, 0, 0, 0, 0, 70, 0, "fire2", "zboom2", "fire_napalm",
         "fx_napalm"},
        {3004, 50, 205, 100, 300, 2, 0, 0, 0, 0, 0, 80, 0, "sat_end", "zboom3", "fire_sat",
         "_sp_sat1"},
        {3005, 40, 100, 1, 900, 1, 1015, 0, 0, 0, 0, 35, 0, "boom1", "boom1", "fire_rocket",
         "bul_rocket"},
    };
    return rows;
}

}  // namespace content
