/*
 * Checks how a tower's armature turns, shoots, idles, carries a hero and takes a tint. The facing
 * tests call static functions on plain numbers and need no engine. The others share a fixture that
 * writes a unit table, starts a headless app and registers small armatures before it creates the
 * tower. A test then fills a definition, passes it to showTower, aims with lookAndFire and steps
 * frames, and reads the gun's movement, scale, rotation and draw order. showTower has to come
 * first, because it builds the gun that the later checks read.
 */
#include "game/battle/sim/DKtowerCcs.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/armature/bone.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_description.h"
#include "engine/formats/armature_json.h"
#include "engine/platform/random48.h"
#include "engine/scene/scene.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "game/data/sTowerdef.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

// One step is 1/60 s, so frames(12) covers 0.2 s and frames(30) half a second.
constexpr float kFrame = 1.0f / 60;
constexpr float kEps = 1e-3f;

eng::ArmatureKeyFrame keyAt(int frame)
{
    eng::ArmatureKeyFrame k;
    k.frame = frame;
    return k;
}

// Keys only the root bone, with the same pose at both ends, so the other bones keep their rest
// place and the expected muzzle offsets can be worked out from the rest coordinates.
eng::ArmatureMovementDescription move(std::string name, int frames, bool loop)
{
    eng::ArmatureMovementDescription m;
    m.name = std::move(name);
    m.frames = frames;
    m.loop = loop;
    m.timelines = {{"root", {keyAt(0), keyAt(frames)}}};
    return m;
}

eng::ArmatureBoneDescription bone(std::string name, std::string parent, float x, float y)
{
    eng::ArmatureBoneDescription b;
    b.name = std::move(name);
    b.parent = std::move(parent);
    b.rest = {x, y, 0, 1, 1};
    eng::ArmatureDisplayDescription d;
    // Reads b.name because the parameter has been moved from and its content can no longer be
    // relied on.
    d.name = b.name + ".png";
    d.width = 4;
    d.height = 4;
    b.displays = {d};
    return b;
}

/// A gun: "muzzle" 30 above the pivot, "char_root" 10 above it; the five
/// direction movements (10 frames, once) and, with `idles`, the five idles.
eng::ArmatureDescription gunDescription(bool idles)
{
    eng::ArmatureDescription d;
    d.bones = {bone("root", "", 0, 0), bone("muzzle", "root", 0, 30),
               bone("char_root", "root", 0, 10)};
    // The names come from the class's own table, so the index that getDir returns and the movement
    // found here stay in step.
    for (const char* dir : DKtowerCcs::kDirAni) {
        d.movements.push_back(move(dir, 10, false));
    }
    if (idles) {
        // Idles loop while the direction movements run once, so a shot comes to an end and the
        // idle that follows it does not.
        for (const char* idle : DKtowerCcs::kIdleAni) {
            d.movements.push_back(move(idle, 20, true));
        }
    }
    return d;
}

// Serves for the body, the barracks and the flash: the movements vary, the bones are fixed, and
// there is no "char_root" for a hero to stand on.
eng::ArmatureDescription simpleDescription(std::vector<eng::ArmatureMovementDescription> moves)
{
    eng::ArmatureDescription d;
    d.bones = {bone("root", "", 0, 0), bone("muzzle", "root", 4, 20)};
    d.movements = std::move(moves);
    return d;
}

// The tower type follows from the id by integer division: 102 gives 1, 301 gives 3 (barracks) and
// 401 gives 4 (mine tower).
sTowerdef towerDef(int id, const char* filename, const char* flash = "flash_gun")
{
    sTowerdef def;
    // Runs first so that it cannot overwrite the fields set below.
    def.init(1);
    def.id = id;
    def.type = id / 100;
    std::snprintf(def.filename, sizeof def.filename, "%s", filename);
    std::snprintf(def.flashname, sizeof def.flashname, "%s", flash);
    std::snprintf(def.turret, sizeof def.turret, "%s", "body_gun");
    return def;
}

// Owns everything one test needs. The tower starts at (200, 100), from which the targets and
// muzzle positions in the tests are measured.
class DKtowerCcsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetGameSingletons();
        // A fixed seed gives each test the same Random48 sequence, so a failure can be repeated.
        eng::Random48::seed(99);
        // The archive has to be on disk before the game data is first touched further down. Its
        // single row ties hero 9401 to the file name "unit_hero1".
        ASSERT_TRUE(dkWriteTableArchive(
            assets.file("dat/unit.zip"),
            test::unitTable()
                .add({{"id", "9401"}, {"filename", "unit_hero1"}, {"TypeEx", "100"}})
                .text()));
        app = std::make_unique<test::HeadlessApp>(eng::Size{1280, 720}, assets.path());
        app->platform().setEchoMessageBoxes(false);
        cache = std::make_unique<eng::ArmatureDataCache>();
        add("towerccs/turret",
            simpleDescription({move("body_gun", 1, false), move("body_bar", 1, false)}));
        add("towerccs/gun1", gunDescription(true));
        add("towerccs/gun2", gunDescription(true));
        add("towerccs/gunplain", gunDescription(false));
        // "bar_lv1" has both an idle and an "_a" attack movement, while the long name has the
        // attack alone, which gives the barracks test one tower with an idle and one without.
        add("towerccs/bar1",
            simpleDescription({move("bar_lv1", 20, false), move("bar_lv1_a", 10, false),
                               move("bar_very_long_name_lv9_a", 10, false)}));
        // "null" is what the flash plays at rest, and "flash_gun" matches the default flash name
        // in towerDef.
        add("eff_flash/muzzleflash",
            simpleDescription({move("null", 1, false), move("flash_gun", 6, false)}));
        // The mounted hero's armature is the table's file name plus "_t". The plain gun
        // description will do because the hero plays the same direction names.
        add("unitccs/unit_hero1_t", gunDescription(false));
        DKgamedata::ref();
        // Drops boxes raised during set-up, since the hero test expects exactly one.
        app->platform().clearMessageBoxes();

        tower = DKtowerCcs::create(sReport{});
        ASSERT_NE(tower.get(), nullptr);
        tower->setPosition({200, 100});
        app->scene().addChild(tower.get());
        app->step(0);
    }
    // Runs even when an assertion stopped SetUp early, hence the null check. The tower leaves the
    // scene and is released while the app and the cache still exist.
    void TearDown() override
    {
        if (tower) {
            tower->removeFromParent();
        }
        tower.reset();
        app.reset();
        cache.reset();
        test::resetGameSingletons();
    }
    // Sends the description through the JSON writer, so the cache reads it as it would a file. A
    // failed assertion returns from this helper only; SetUp carries on, but the test body is then
    // skipped.
    void add(const std::string& path, const eng::ArmatureDescription& d)
    {
        ASSERT_TRUE(cache->addArmatureFromMemory(path + ".ExportJson", eng::writeArmatureJson(d)));
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            app->step(kFrame);
        }
    }
    // Needs a gun, so showTower must have run with a definition.
    std::string gunMovement() const
    {
        return tower->getGun()->getAnimation()->getCurrentMovementName();
    }

    test::TempAssetDir assets;
    std::unique_ptr<test::HeadlessApp> app;
    std::unique_ptr<eng::ArmatureDataCache> cache;
    eng::RefPtr<DKtowerCcs> tower;
};

}  // namespace

TEST(DKtowerCcsFacing, DirectionAndResidualFollowTheAngle)
{
    struct Case {
        float angle;  // degrees, 0 up, clockwise
        int dir;
        float sign;
        float residual;
    };
    // The half circle is cut into five sectors of 36 degrees, while the poses point to multiples
    // of 45. For 80 degrees, 80 / 36 gives pose 2, which points to 90, leaving -10. For -80 the
    // pose is the same, but sign and residual flip to -1 and 10. The pair 35 and 36 pins the
    // sector border, where the residual jumps from 35 to -9.
    const Case cases[] = {
        {80, 2, 1, -10},  {150, 4, 1, -30}, {35, 0, 1, 35},    {36, 1, 1, -9},
        {-80, 2, -1, 10}, {0, 0, 1, 0},     {-150, 4, -1, 30}, {179.9f, 4, 1, -0.1f},
    };
    for (const Case& c : cases) {
        const sTowerFacing f = DKtowerCcs::facingForAngle(c.angle, false);
        EXPECT_EQ(f.dir, c.dir) << c.angle;
        EXPECT_EQ(f.sign, c.sign) << c.angle;
        EXPECT_NEAR(f.residual, c.residual, 0.01f) << c.angle;
        // The second argument suppresses only the residual: pose and mirroring must match the
        // normal result.
        const sTowerFacing mine = DKtowerCcs::facingForAngle(c.angle, true);
        EXPECT_EQ(mine.dir, c.dir) << c.angle;
        EXPECT_EQ(mine.sign, c.sign) << c.angle;
        EXPECT_EQ(mine.residual, 0.0f) << c.angle;
    }
}

TEST(DKtowerCcsFacing, AngleIsMeasuredClockwiseFromUp)
{
    // A target 100 to the right is at 90 degrees, the exact direction of pose 2, so nothing is
    // left to rotate.
    const sTowerFacing east = DKtowerCcs::calcFacing({10, 10}, {110, 10}, false);
    EXPECT_EQ(east.dir, 2);
    EXPECT_NEAR(east.residual, 0.0f, 1e-4f);
    // Offset (-100, 100) is -45 degrees: 45 / 36 gives pose 1, mirrored.
    const sTowerFacing northWest = DKtowerCcs::calcFacing({10, 10}, {-90, 110}, false);
    EXPECT_EQ(northWest.dir, 1);
    EXPECT_EQ(northWest.sign, -1.0f);
    EXPECT_NEAR(northWest.residual, 0.0f, 1e-4f);
}

TEST(DKtowerCcsFacing, StraightBelowFacesSouthOnEitherSide)
{
    // Exactly 180 degrees divides to 5, one past the last pose, so the index has to stay at 4.
    const sTowerFacing east = DKtowerCcs::calcFacing({50, 50}, {50, -50}, false);
    EXPECT_EQ(east.dir, 4);
    EXPECT_EQ(east.sign, 1.0f);
    EXPECT_NEAR(east.residual, 0.0f, 1e-4f);
    // A shift of 0.001 to the left is enough to turn the angle negative and mirror the gun, with a
    // residual still close to zero.
    const sTowerFacing west = DKtowerCcs::calcFacing({50, 50}, {49.999f, -50}, false);
    EXPECT_EQ(west.dir, 4);
    EXPECT_EQ(west.sign, -1.0f);
    EXPECT_NEAR(west.residual, 0.0f, 0.01f);
}

TEST_F(DKtowerCcsTest, ShowTowerBuildsTheGunWithTheFlashOnItsMuzzle)
{
    EXPECT_FALSE(tower->isVisible());
    sTowerdef def = towerDef(102, "gun2");
    tower->showTower(&def);
    EXPECT_TRUE(tower->isVisible());
    ASSERT_NE(tower->getGun(), nullptr);
    EXPECT_EQ(tower->getGun()->getArmatureName(), "gun2");
    EXPECT_EQ(tower->getGun()->getParent(), tower.get());
    EXPECT_TRUE(tower->hasIdleAni());
    eng::Bone* muzzle = tower->getGun()->getBone("muzzle");
    ASSERT_NE(muzzle, nullptr);
    // The flash is the muzzle bone's display node, so it follows the gun's pose without being
    // placed separately.
    EXPECT_EQ(muzzle->getDisplayNode(), tower->getMuzzleFlash());
    EXPECT_TRUE(muzzle->isIgnoreMovementDisplay());
    EXPECT_EQ(tower->getMuzzleFlash()->getAnimation()->getCurrentMovementName(), "null");
    // The idle look-around only shows east or south-east.
    EXPECT_TRUE(tower->getDir() == 2 || tower->getDir() == 3);

    // An upgrade moves the flash to the new gun.
    sTowerdef next = towerDef(103, "gun1");
    tower->showTower(&next);
    EXPECT_EQ(tower->getGun()->getArmatureName(), "gun1");
    EXPECT_EQ(tower->getGun()->getBone("muzzle")->getDisplayNode(), tower->getMuzzleFlash());
    // Counts the tower's direct DKccsSpr children: a result of 2 would mean that the upgrade left
    // the old gun behind.
    int guns = 0;
    for (eng::Node* child : tower->getChildren()) {
        guns += dynamic_cast<DKccsSpr*>(child) != nullptr;
    }
    EXPECT_EQ(guns, 1);
}

TEST_F(DKtowerCcsTest, MissingGunArmatureFallsBackToGun1)
{
    // The name is in no registered armature, and the tower must still end up with a usable gun.
    sTowerdef def = towerDef(104, "gun_not_there");
    tower->showTower(&def);
    ASSERT_NE(tower->getGun(), nullptr);
    EXPECT_EQ(tower->getGun()->getArmatureName(), "gun1");
}

TEST_F(DKtowerCcsTest, LookAndFireTurnsMirrorsAndFlashesThenIdles)
{
    sTowerdef def = towerDef(101, "gun1");
    tower->showTower(&def);
    DKccsSpr* gun = tower->getGun();

    // 80 degrees to the west of the tower: "e" mirrored, 10 degrees back.
    const float rad = 80.0f * 3.14159265f / 180.0f;
    tower->lookAndFire({200 - 100 * std::sin(rad), 100 + 100 * std::cos(rad)});
    EXPECT_EQ(tower->getDir(), 2);
    EXPECT_EQ(gunMovement(), "e");
    EXPECT_FLOAT_EQ(gun->getScaleX(), -1.0f);
    EXPECT_NEAR(gun->getRotation(), 10.0f, 0.01f);
    EXPECT_EQ(gun->getLocalZOrder(), 22);
    EXPECT_EQ(tower->getMuzzleFlash()->getAnimation()->getCurrentMovementName(), "flash_gun");

    // The muzzle (0, 30) of the gun, mirrored and turned 10 degrees clockwise.
    const float a = -10.0f * 0.017453292f;
    const eng::Vec2 offset = tower->getMuzzleOffset();
    // Positive rotation is clockwise on screen but counter-clockwise in sin and cos, hence the
    // negative angle. The result is about (5.21, 29.54). Mirroring changes nothing here because
    // the muzzle's own x is 0.
    EXPECT_NEAR(offset.x, -30 * std::sin(a), kEps);
    EXPECT_NEAR(offset.y, 30 * std::cos(a), kEps);
    EXPECT_NEAR(tower->getMuzzlePos().x, 200 + offset.x, kEps);
    EXPECT_NEAR(tower->getMuzzlePos().y, 100 + offset.y, kEps);

    // Straight up: "n", behind the body.
    tower->lookAndFire({200, 300});
    EXPECT_EQ(gun->getLocalZOrder(), 12);
    EXPECT_NEAR(tower->getMuzzleOffset().y, 30, kEps);

    frames(12);  // "n" is 10 frames long
    // The idle keeps the direction of the last shot instead of picking a new one.
    EXPECT_EQ(gunMovement(), "_n");
    EXPECT_TRUE(gun->getAnimation()->isPlaying());
}

TEST_F(DKtowerCcsTest, GunWithoutIdlesStaysOnTheFirstFrameAfterAShot)
{
    sTowerdef def = towerDef(101, "gunplain");
    tower->showTower(&def);
    EXPECT_FALSE(tower->hasIdleAni());
    tower->lookAndFire({300, 100});  // east, 90 degrees
    EXPECT_EQ(gunMovement(), "e");
    frames(12);
    EXPECT_EQ(gunMovement(), "e");
    // Without an idle to switch to, the shot movement itself is rewound and held, so its name
    // stays "e".
    EXPECT_TRUE(tower->getGun()->getAnimation()->isPaused());
    EXPECT_EQ(tower->getGun()->getAnimation()->getCurrentFrameIndex(), 0);
}

TEST_F(DKtowerCcsTest, MineTowerNeverTurnsItsGun)
{
    sTowerdef def = towerDef(401, "gun1");
    tower->showTower(&def);
    // Targets on both sides, above and below. The first lies at about 32 degrees, a tilt an
    // ordinary gun would show as rotation.
    for (const eng::Vec2 target :
         {eng::Vec2{250, 180}, eng::Vec2{130, 40}, eng::Vec2{210, -50}, eng::Vec2{120, 160}}) {
        tower->lookAndFire(target);
        EXPECT_EQ(tower->getGun()->getRotation(), 0.0f);
        EXPECT_EQ(std::fabs(tower->getGun()->getScaleX()), 1.0f);
    }
    EXPECT_EQ(tower->getGun()->getScaleX(), -1.0f);  // the last target is to the west
}

TEST_F(DKtowerCcsTest, IdleLookAroundShowsOnlyEastPosesMirroredAtRandom)
{
    sTowerdef def = towerDef(101, "gun1");
    tower->showTower(&def);
    // The set drops repeats, so comparing it with the full list proves both that the four poses
    // all occur and that no other does.
    std::set<std::pair<int, float>> seen;
    for (int i = 0; i < 40; ++i) {
        tower->lookRandom(true);
        seen.insert({tower->getDir(), tower->getGun()->getScaleX()});
        EXPECT_EQ(tower->getGun()->getRotation(), 0.0f);
        EXPECT_EQ(gunMovement(), DKtowerCcs::kIdleAni[tower->getDir()]);
    }
    const std::set<std::pair<int, float>> all{{2, -1.0f}, {2, 1.0f}, {3, -1.0f}, {3, 1.0f}};
    EXPECT_EQ(seen, all);
}

TEST_F(DKtowerCcsTest, BarracksPlaysItsDoorAndKeepsLongAttackNames)
{
    // For a barracks the file name selects a movement inside "bar1" and not an armature of its
    // own.
    sTowerdef def = towerDef(301, "bar_lv1", "");
    tower->showTower(&def);
    DKccsSpr* gun = tower->getGun();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->getArmatureName(), "bar1");
    EXPECT_EQ(gunMovement(), "bar_lv1");
    EXPECT_TRUE(tower->hasIdleAni());
    EXPECT_EQ(tower->getBarIdleAniName(), "bar_lv1");
    // The target is up and to the right, yet the building plays its door movement and does not
    // turn.
    tower->lookAndFire({400, 400});
    EXPECT_EQ(gunMovement(), "bar_lv1_a");
    EXPECT_EQ(gun->getRotation(), 0.0f);
    frames(12);
    EXPECT_EQ(gunMovement(), "bar_lv1");  // back to the idle

    sTowerdef longName = towerDef(302, "bar_very_long_name_lv9", "");
    tower->showTower(&longName);
    // The attack name is the file name plus "_a", 24 characters here, and has to survive uncut.
    EXPECT_EQ(tower->getBarAttackAni(), "bar_very_long_name_lv9_a");
    EXPECT_FALSE(tower->hasIdleAni());
    tower->lookAndFire({400, 400});
    EXPECT_EQ(gunMovement(), "bar_very_long_name_lv9_a");
}

TEST_F(DKtowerCcsTest, MountedHeroStandsOnTheGunAndLeavesWithIt)
{
    sTowerdef def = towerDef(101, "gun1");
    tower->showTower(&def);
    tower->setMountChr(9401);
    DKccsSpr* hero = tower->getMountChr();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getArmatureName(), "unit_hero1_t");
    EXPECT_EQ(hero->getTag(), 9401);
    EXPECT_EQ(hero->getParent(), tower.get());

    tower->lookAndFire({200, 50});  // straight down: "s", hero behind the gun
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementName(), "s");
    // The hero is drawn one step behind the gun when it faces the viewer and one step in front
    // when it faces away.
    EXPECT_EQ(hero->getLocalZOrder(), 22 - 1);
    tower->lookAndFire({250, 150});  // 45 degrees: "ne"... 45/36 gives 1
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementName(), "ne");
    EXPECT_EQ(hero->getLocalZOrder(), 12 + 1);
    // Takes "char_root" through the gun's mirroring and rotation, so the hero stays on its spot as
    // the gun turns.
    const eng::Vec2 root = tower->applyGunRotationPos(tower->getGun()->getBone("char_root"));
    EXPECT_NEAR(hero->getPositionX(), root.x, kEps);
    EXPECT_NEAR(hero->getPositionY(), root.y, kEps);
    tower->mountchrExFire();
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementName(), "ne");

    // A second hero is refused loudly and never stacks up.
    tower->setMountChr(9401);
    ASSERT_EQ(app->platform().getMessageBoxes().size(), 1u);
    EXPECT_EQ(app->platform().getMessageBoxes()[0].text, "DKtowerSpr::setMountChr - _pChr != NULL");
    EXPECT_EQ(app->platform().getMessageBoxes()[0].title, "ERROR");
    // The hero's id is its tag, which lets duplicates be counted among the children.
    int heroes = 0;
    for (eng::Node* child : tower->getChildren()) {
        heroes += child->getTag() == 9401;
    }
    EXPECT_EQ(heroes, 1);

    // A null definition hides the tower and drops hero and definition, but the gun object stays,
    // stopped, so getGun is still valid below.
    tower->showTower(nullptr);
    EXPECT_FALSE(tower->isVisible());
    EXPECT_EQ(tower->getMountChr(), nullptr);
    EXPECT_EQ(tower->getDef(), nullptr);
    EXPECT_FALSE(tower->getGun()->getAnimation()->isPlaying());
    const eng::Vec2 before = tower->getMuzzleOffset();
    tower->lookAndFire({300, 100});  // a hidden tower does not shoot
    EXPECT_EQ(tower->getMuzzleOffset().x, before.x);
    EXPECT_EQ(tower->getMuzzleOffset().y, before.y);
}

TEST_F(DKtowerCcsTest, ATintReachesTheGunAndTheHero)
{
    sTowerdef def = towerDef(101, "gun1");
    tower->showTower(&def);
    tower->setMountChr(9401);
    // The same grey that DKtower puts on a disabled tower.
    const eng::Color3B grey{88, 88, 88};
    tower->setColor(grey);
    EXPECT_EQ(tower->getGun()->getColor(), grey);
    EXPECT_EQ(tower->getMountChr()->getColor(), grey);
    sTowerdef next = towerDef(102, "gun2");
    tower->showTower(&next);  // an upgrade while grey keeps the look
    EXPECT_EQ(tower->getGun()->getColor(), grey);
    tower->setColor({255, 255, 255});
    EXPECT_EQ(tower->getGun()->getColor(), (eng::Color3B{255, 255, 255}));
}

TEST_F(DKtowerCcsTest, BuildCompleteBumpsAndSettles)
{
    sTowerdef def = towerDef(101, "gun1");
    tower->showTower(&def);
    tower->buildCompAnim();
    // The stretch is set inside the call, before a frame has passed. Half a second later both
    // scales must be back at 1.
    EXPECT_FLOAT_EQ(tower->getScaleY(), 1.3f);
    frames(30);
    EXPECT_NEAR(tower->getScaleY(), 1.0f, kEps);
    EXPECT_NEAR(tower->getScaleX(), 1.0f, kEps);
}
