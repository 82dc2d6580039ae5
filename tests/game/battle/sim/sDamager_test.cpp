/*
 * Checks how sDamager takes its figures from a bullet definition, how an optional launch record
 * changes its kind and power, and how genCritical decides on a critical hit.
 */
#include "game/battle/sim/sDamager.h"

#include <gtest/gtest.h>

#include "engine/platform/random48.h"
#include "game/battle/sim/sBulletBuf.h"
#include "game/data/sBulletdef.h"

namespace {

sBulletdef bullet()
{
    sBulletdef b;
    // Comes before the figures are set, so nothing it fills in can replace them.
    b.init(7);
    b.damage = 10.0f;
    b.armor_piercing = 0.25f;
    b.armor_damage = 0.1f;
    b.atkType = 2;
    b.critMul = 2.0f;
    b.critChance = 30;
    b.deadAni[0] = 'x';
    b.deadAni[1] = '\0';
    return b;
}

sBulletBuf launch(int kind, float value)
{
    sBulletBuf buf;
    buf.kind = kind;
    buf.value = value;
    return buf;
}

}  // namespace

TEST(sDamager, InitCopiesTheBulletFigures)
{
    sBulletdef b = bullet();
    sDamager d;
    // With no launch record the power is the plain damage and the kind is 0.
    d.init(&b, nullptr);
    // The definition is kept by pointer, so it has to outlive the damager.
    EXPECT_EQ(d.bulletDef, &b);
    EXPECT_FLOAT_EQ(d.power, 10.0f);
    EXPECT_EQ(d.kind, 0);
    EXPECT_FLOAT_EQ(d.armorPiercing, 0.25f);
    EXPECT_FLOAT_EQ(d.armorDamage, 0.1f);
    EXPECT_EQ(d.atkType, 2);
    EXPECT_STREQ(d.deadAni, "x");
    EXPECT_FLOAT_EQ(d.critMul, 2.0f);
    EXPECT_EQ(d.critChance, 30);
}

TEST(sDamager, LaunchRecordAdjustsKindAndPower)
{
    struct Case {
        int kind;
        float value;
        int wantKind;
        float wantPower;
    };
    // Kind 1 multiplies the damage, 10 * 1.5 = 15. Kind 8 puts its value in place of the damage
    // and becomes kind 0. Kinds 0, 4 and 5 stay and ignore the value, while 7 falls back to 0.
    const Case cases[] = {
        {0, 3.0f, 0, 10.0f}, {1, 1.5f, 1, 15.0f}, {4, 9.0f, 4, 10.0f},
        {5, 9.0f, 5, 10.0f}, {8, 2.5f, 0, 2.5f},  {7, 9.0f, 0, 10.0f},
    };
    sBulletdef b = bullet();
    for (const Case& c : cases) {
        const sBulletBuf buf = launch(c.kind, c.value);
        sDamager d;
        d.init(&b, &buf);
        EXPECT_EQ(d.kind, c.wantKind) << "launch kind " << c.kind;
        EXPECT_FLOAT_EQ(d.power, c.wantPower) << "launch kind " << c.kind;
    }
}

TEST(sDamager, CriticalRules)
{
    eng::Random48::seed(5);
    sDamager d;
    d.critChance = 0;
    // Kind 4 is critical each time, even with a chance of 0.
    d.kind = 4;
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(d.genCritical());
    }
    // A chance of 0 must give none, although a draw of 0 would pass the >= comparison.
    d.kind = 0;
    int never = 0;
    for (int i = 0; i < 200; ++i) {
        never += d.genCritical();
    }
    EXPECT_EQ(never, 0);
    d.critChance = 99;  // 99 >= any of 0..99
    int always = 0;
    for (int i = 0; i < 200; ++i) {
        always += d.genCritical();
    }
    EXPECT_EQ(always, 200);
    d.critChance = 49;  // 50 in 100
    int half = 0;
    for (int i = 0; i < 2000; ++i) {
        half += d.genCritical();
    }
    // About 1000 hits are expected with a standard deviation near 22, so the bounds of 150 to
    // either side leave ample room.
    EXPECT_GT(half, 850);
    EXPECT_LT(half, 1150);
}
