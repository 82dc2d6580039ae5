/*
 * Gathers effect names as one fixed, ordered list and one sorted set drawn from the unit, bullet
 * and item tables. generateSounds walks both and writes one file for each name, so the two must
 * not overlap.
 */
#include "tools/content/sounds/sound_names.h"

#include "tools/content/tables/bullet_rows.h"
#include "tools/content/tables/item_rows.h"
#include "tools/content/tables/unit_rows.h"

namespace content {

const std::vector<std::string>& fixedEffectNames()
{
    static const std::vector<std::string> names = {
        "click_",      "click_pow", "error_",     "beep1",      "siren1",     "menu_pop1",
        "menu_pop2",   "pay",       "sell",       "building",   "build_comp", "bar_hit1",
        "bar_hit1a",   "gun_hit1",  "boom1",      "boom2",      "pow_mortar", "pow_on",
        "tower_mount", "gameover",  "stageclear", "wave_start", "hit1",       "zom_bite_",
        "mine_drop1",  "p1_11",     "p1_12",      "p2_10",      "p2_11",      "p3_10",
        "p3_11",       "niceshot",
    };
    return names;
}

std::set<std::string> namedEffectNames()
{
    std::set<std::string> names = {"n_zom_boss_21", "n_zom_boss_22", "shop_slide"};
    for (const UnitRow& unit : unitRows()) {
        names.insert(unit.showupsnd);
        names.insert(unit.deadsnd);
    }
    // An impact movement with a sound of the same name plays it on every hit.
    for (const BulletRow& bullet : bulletRows()) {
        names.insert(bullet.fireSnd);
        names.insert(bullet.boomAni);
    }
    for (const ItemRow& item : itemRows()) {
        // The item table writes "0" for no sound, which must not become a file name.
        if (std::string(item.sound) != "0") {
            names.insert(item.sound);
        }
    }
    // The tables may name a fixed effect too; dropping it here keeps generateSounds from writing
    // the same path twice.
    for (const std::string& fixed : fixedEffectNames()) {
        names.erase(fixed);
    }
    return names;
}

}  // namespace content
