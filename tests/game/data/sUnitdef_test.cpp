/*
 * Checks the arithmetic and copying rules of the unit stats and the defaults a unit definition
 * starts from.
 */
#include "game/data/sUnitdef.h"

#include <gtest/gtest.h>

TEST(sZunitstat, ArmourWearsDownToNormalButNoFurther)
{
    struct Case {
        float before;
        float after;
    };
    // Adding 0.3 takes 0.5 to 0.8, but 0.9 stops at 1.0. A value already above 1.0 stays as it is
    // and is not pulled down to the limit.
    for (const Case c : {Case{0.5f, 0.8f}, Case{0.9f, 1.0f}, Case{1.2f, 1.2f}, Case{1.0f, 1.0f}}) {
        sZunitstat stat;
        stat.p_def = c.before;
        stat.m_def = c.before;
        stat.damagePdefAndMdef(0.3f);
        EXPECT_FLOAT_EQ(stat.p_def, c.after) << c.before;
        EXPECT_FLOAT_EQ(stat.m_def, c.after) << c.before;
    }
}

TEST(sZunitstat, SetKeepsBaseDamageAndScore)
{
    sZunitstat source;
    source.hp = 99;
    source.base_dmg = 5;
    source.score = 50;
    source.n_zom_hold = 7;
    sZunitstat target;
    // hp and n_zom_hold are taken over, while the target's own base_dmg of 1 and score of 10 stay.
    target.set(&source);
    EXPECT_FLOAT_EQ(target.hp, 99.0f);
    EXPECT_EQ(target.n_zom_hold, 7);
    EXPECT_FLOAT_EQ(target.base_dmg, 1.0f);
    EXPECT_FLOAT_EQ(target.score, 10.0f);
}

TEST(sUnitdef, DefaultsAndAnimationTables)
{
    sUnitdef def;
    def.stat.hp = 1;
    def.init(12);
    EXPECT_EQ(def.id, 12);
    EXPECT_FLOAT_EQ(def.stat.hp, 7.0f);
    EXPECT_STREQ(def.name, "null_zom");
    EXPECT_STREQ(def.filename, "zom1");
    EXPECT_STREQ(def.animTable[5], "attack_r");
    EXPECT_FLOAT_EQ(def.firePoint[1].y, 27.0f);
    def.setAnimTableDefault();
    const char* expected[] = {"none", "walk", "walk", "none", "attack", "attack", "attack", "none"};
    for (int slot = 0; slot < kUnitAnimSlotCount; ++slot) {
        EXPECT_STREQ(def.animTable[slot], expected[slot]);
    }
    const sUnitdef copy = def;
    // Compares addresses and not text: a copied definition points to the same strings.
    EXPECT_EQ(copy.animTable[1], def.animTable[1]);
}
