/*
 * Holds the appearance of the game's figures: colours, build, proportions, headgear and hand item,
 * keyed by armature name. Two helpers fill in what zombies and humans have in common, and
 * makeLooks adjusts single fields before storing each entry. Callers go through lookOf, which
 * builds the table on first use and answers an unknown name with the look of the ordinary zombie.
 * The table is not changed after that.
 */
#include "tools/content/armatures/figure_look.h"

#include <map>

namespace content {

namespace {

// Skin for the ordinary zombie alone; the other zombie entries pass their own tone, while human()
// gives every human the same skin.
constexpr Rgb kZombieSkin{0.55, 0.70, 0.45};
constexpr Rgb kHumanSkin{0.93, 0.76, 0.62};

// Sets the four colours and leaves every other field at FigureLook's default. The accent starts as
// dark red, and entries that need another one overwrite it afterwards.
FigureLook zombie(Rgb skin, Rgb shirt, Rgb pants)
{
    FigureLook look;
    look.skin = skin;
    look.shirt = shirt;
    look.pants = pants;
    look.accent = {0.6, 0.1, 0.1};
    return look;
}

// Takes headgear and hand item as required arguments, so an entry without them has to say None or
// Empty. It also clears the zombie flag, which zombie() does not touch.
FigureLook human(Rgb shirt, Rgb pants, Rgb accent, HeadGear gear, Hand hand)
{
    FigureLook look;
    look.skin = kHumanSkin;
    look.shirt = shirt;
    look.pants = pants;
    look.accent = accent;
    look.gear = gear;
    look.hand = hand;
    look.zombie = false;
    return look;
}

std::map<std::string, FigureLook> makeLooks()
{
    std::map<std::string, FigureLook> looks;
    // This entry must stay: lookOf falls back to it with at(), which throws std::out_of_range when
    // the key is missing.
    looks["unit_zom_adam"] = zombie(kZombieSkin, {0.45, 0.50, 0.65}, {0.30, 0.28, 0.25});
    {
        // Entries that need more than the helper offers are built in a block of their own. The
        // short-lived variable cannot leak a changed field into the next figure, and the map
        // stores a copy of it.
        FigureLook l = zombie({0.62, 0.68, 0.40}, {0.55, 0.42, 0.28}, {0.35, 0.30, 0.22});
        l.sack = true;
        l.bodyWidth = 1.2;
        looks["unit_zom_carrier"] = l;
    }
    {
        FigureLook l = zombie({0.70, 0.75, 0.50}, {0.85, 0.30, 0.20}, {0.20, 0.22, 0.35});
        l.bodyWidth = 0.8;
        l.gear = HeadGear::Beanie;
        looks["unit_zom_runner"] = l;
    }
    {
        FigureLook l = zombie({0.50, 0.60, 0.40}, {0.40, 0.40, 0.40}, {0.30, 0.30, 0.30});
        l.build = Build::Crawler;
        l.scale = 0.75;
        looks["unit_zom_crawler"] = l;
    }
    {
        FigureLook l = zombie({0.45, 0.58, 0.42}, {0.15, 0.18, 0.25}, {0.12, 0.14, 0.20});
        l.armour = true;
        l.gear = HeadGear::Helmet;
        l.scale = 1.25;
        l.bodyWidth = 1.4;
        l.accent = {0.9, 0.8, 0.2};
        looks["unit_zom_brute"] = l;
    }
    {
        FigureLook l = zombie({0.20, 0.20, 0.25}, {0.15, 0.15, 0.18}, {0.9, 0.6, 0.1});
        l.build = Build::Bird;
        l.scale = 0.8;
        looks["unit_zom_crow"] = l;
    }
    {
        FigureLook l = zombie({0.75, 0.55, 0.60}, {0.55, 0.25, 0.45}, {0.35, 0.20, 0.30});
        l.belly = true;
        l.scale = 1.2;
        l.bodyWidth = 1.5;
        l.spots = true;
        looks["unit_zom_brood"] = l;
    }
    {
        FigureLook l = zombie({0.72, 0.78, 0.35}, {0.80, 0.75, 0.50}, {0.40, 0.35, 0.25});
        l.belly = true;
        l.bodyWidth = 1.7;
        l.spots = true;
        l.accent = {0.55, 0.75, 0.15};
        looks["unit_zom_bloater"] = l;
    }
    {
        FigureLook l = zombie({0.78, 0.78, 0.70}, {0.25, 0.25, 0.30}, {0.20, 0.20, 0.25});
        l.mouthOpen = true;
        l.gear = HeadGear::Hood;
        l.accent = {0.95, 0.85, 0.2};
        looks["unit_zom_screamer"] = l;
    }
    {
        FigureLook l = zombie({0.55, 0.62, 0.45}, {0.90, 0.55, 0.10}, {0.25, 0.30, 0.45});
        l.gear = HeadGear::HardHat;
        l.hand = Hand::Wrench;
        l.bodyWidth = 1.1;
        looks["unit_zom_wrecker"] = l;
    }
    {
        FigureLook l = zombie({0.62, 0.55, 0.80}, {0.35, 0.20, 0.55}, {0.20, 0.12, 0.30});
        l.glow = true;
        l.accent = {0.75, 0.4, 1.0};
        looks["unit_zom_blinker"] = l;
    }
    {
        FigureLook l = zombie({0.58, 0.55, 0.40}, {0.45, 0.35, 0.20}, {0.30, 0.25, 0.15});
        l.gear = HeadGear::Goggles;
        l.hand = Hand::Shovel;
        looks["unit_zom_digger"] = l;
    }
    {
        FigureLook l = zombie({0.50, 0.80, 0.35}, {0.30, 0.50, 0.25}, {0.25, 0.30, 0.20});
        l.mouthOpen = true;
        l.accent = {0.6, 1.0, 0.2};
        l.spots = true;
        looks["unit_zom_spitter"] = l;
    }
    {
        FigureLook l = zombie({0.45, 0.65, 0.30}, {0.20, 0.45, 0.30}, {0.15, 0.25, 0.20});
        l.spots = true;
        l.accent = {0.2, 0.9, 0.3};
        l.hand = Hand::Syringe;
        looks["unit_zom_infector"] = l;
    }
    {
        FigureLook l = zombie({0.80, 0.80, 0.65}, {0.95, 0.95, 0.95}, {0.85, 0.85, 0.88});
        l.gear = HeadGear::NurseCap;
        l.accent = {0.85, 0.1, 0.1};
        looks["unit_zom_nurse"] = l;
    }
    {
        FigureLook l = zombie({0.70, 0.45, 0.40}, {0.90, 0.90, 0.85}, {0.25, 0.20, 0.20});
        l.hand = Hand::Cleaver;
        // The bosses use scales from 1.9 to 2.2, while the other entries that set a scale stay
        // between 0.75 and 1.25.
        l.scale = 1.9;
        l.bodyWidth = 1.4;
        l.belly = true;
        l.accent = {0.7, 0.05, 0.05};
        looks["unit_boss1"] = l;
    }
    {
        FigureLook l = zombie({0.65, 0.40, 0.55}, {0.50, 0.25, 0.40}, {0.35, 0.15, 0.30});
        l.gear = HeadGear::Horns;
        l.scale = 2.1;
        l.bodyWidth = 1.8;
        l.belly = true;
        l.spots = true;
        looks["unit_boss2"] = l;
    }
    {
        FigureLook l = zombie({0.40, 0.45, 0.55}, {0.15, 0.10, 0.25}, {0.10, 0.08, 0.15});
        l.gear = HeadGear::Crown;
        l.scale = 2.2;
        l.bodyWidth = 1.3;
        l.glow = true;
        l.accent = {1.0, 0.8, 0.1};
        l.armour = true;
        looks["unit_boss3"] = l;
    }
    // Shared by several soldier entries, so a change here recolours all of them together. The
    // rookie and two other soldiers take only some of their colours from these.
    const Rgb olive{0.33, 0.42, 0.22};
    const Rgb darkOlive{0.24, 0.30, 0.16};
    looks["unit_pc_rookie"] =
        human({0.45, 0.55, 0.35}, darkOlive, olive, HeadGear::Beanie, Hand::Pistol);
    looks["unit_pc_soldier1"] = human(olive, darkOlive, olive, HeadGear::Helmet, Hand::Rifle);
    looks["unit_pc_soldier2"] =
        human({0.30, 0.38, 0.20}, darkOlive, {0.8, 0.7, 0.2}, HeadGear::Helmet, Hand::Rifle);
    {
        FigureLook l = human({0.25, 0.30, 0.40}, {0.18, 0.20, 0.28}, {0.6, 0.7, 0.9},
                             HeadGear::Helmet, Hand::Cleaver);
        l.armour = true;
        l.bodyWidth = 1.2;
        looks["unit_pc_soldier3"] = l;
    }
    looks["unit_pc_soldier4"] =
        human({0.40, 0.36, 0.22}, darkOlive, {0.3, 0.3, 0.3}, HeadGear::Beanie, Hand::Rifle);
    looks["unit_pc_merc1"] = human({0.70, 0.60, 0.42}, {0.35, 0.32, 0.28}, {0.2, 0.2, 0.2},
                                   HeadGear::Goggles, Hand::Rifle);
    looks["unit_pc_merc2"] = human({0.95, 0.55, 0.15}, {0.25, 0.30, 0.45}, {0.9, 0.9, 0.2},
                                   HeadGear::HardHat, Hand::Wrench);
    {
        // Barricades start from human() to get the non-zombie flag, then switch the build to a
        // wall. None and Empty are passed because the helper demands a value for both.
        FigureLook l = human({0.60, 0.42, 0.25}, {0.45, 0.30, 0.18}, {0.8, 0.8, 0.8},
                             HeadGear::None, Hand::Empty);
        l.build = Build::Wall;
        looks["unit_pc_barr1"] = l;
        // The second barricade continues from the first one's values. The first is already stored
        // as a copy, so the spikes and grey colour do not reach it; setting them before that
        // assignment would change both.
        l.spikes = true;
        l.shirt = {0.45, 0.45, 0.50};
        looks["unit_pc_barr2"] = l;
    }
    looks["unit_hero1"] = human({0.15, 0.35, 0.75}, {0.12, 0.15, 0.30}, {1.0, 0.85, 0.2},
                                HeadGear::None, Hand::Rifle);
    looks["unit_hero2"] = human({0.75, 0.15, 0.15}, {0.20, 0.15, 0.15}, {1.0, 0.6, 0.1},
                                HeadGear::Beanie, Hand::Pistol);
    looks["unit_hero3"] = human({0.15, 0.15, 0.18}, {0.10, 0.10, 0.12}, {0.3, 0.9, 0.9},
                                HeadGear::Goggles, Hand::Rifle);
    // Not a unit, but kept in the same table so that it can be looked up by name like the rest.
    looks["ui_jimmy"] = human({0.85, 0.75, 0.35}, {0.30, 0.25, 0.20}, {0.6, 0.2, 0.2},
                              HeadGear::Beanie, Hand::Empty);
    return looks;
}

}  // namespace

// Returns a copy, so a caller may alter the look without affecting later lookups. Names must match
// exactly: "unit_hero1_t" has no entry and would get the fallback, not the hero's look.
FigureLook lookOf(const std::string& armature)
{
    // Built once, during the first call; the language guarantees that this initialisation runs a
    // single time even if several threads call at once.
    static const std::map<std::string, FigureLook> looks = makeLooks();
    const auto it = looks.find(armature);
    return it != looks.end() ? it->second : looks.at("unit_zom_adam");
}

}  // namespace content
