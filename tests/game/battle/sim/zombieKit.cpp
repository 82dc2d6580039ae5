/*
 * Supplies what unit tests share: a recorder for unit reports, a one-bone figure and small solid
 * pictures.
 */
#include "tests/game/battle/sim/zombieKit.h"

#include <utility>

#include <gtest/gtest.h>

#include "game/battle/sim/DKunit.h"
#include "tests/engine/armature/armature_fixture.h"
#include "tests/support/picture.h"

namespace test {

void UnitStateRecorder::onUnit(eng::Ref* sender)
{
    auto* unit = dynamic_cast<DKunit*>(sender);
    states.push_back(unit ? unit->state : -1);
}

eng::ArmatureDescription zombieFigure(std::vector<eng::ArmatureMovementDescription> movements)
{
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription root;
    root.name = "root";
    auto body = spriteDisplay("zom_body.png", 20, 40);
    // The anchor is the middle of the bottom edge, so the body spans -10 to 10 across and 0 to 40
    // up from the origin.
    body.anchor = {0.5f, 0};
    root.displays = {body};
    // The bone is copied here, so its displays must be filled in first.
    d.bones = {root};
    d.movements = std::move(movements);
    return d;
}

void writeZombiePictures(const TempAssetDir& dir)
{
    const eng::Color4B grey{90, 90, 90, 255};
    for (const char* picture : {"ui/en_test.png", "ui/icon_hp.png", "ui/icon_spd.png",
                                "ui/icon_stun.png", "ui/hp_bar1b.png", "ui/zom_body.png"}) {
        EXPECT_TRUE(writeSolidPng(dir, picture, 8, 8, grey));
    }
    EXPECT_TRUE(writeSolidPng(dir, "ui/hp_bar1.png", 32, 5, grey));
}

}  // namespace test
