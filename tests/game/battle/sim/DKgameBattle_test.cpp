/*
 * Drives a battle on a small in-memory stage and checks how it answers its units, its wave events,
 * its HUD and windows, and its special weapons. The fixture feeds in tables, a map and a unit
 * figure, starts the engine, creates the bullet pool and only then opens the battle; that order
 * matters because the later steps use what the earlier ones registered. Many tests skip the
 * simulation that would lead to an event: they set a unit's state or pass a tagged node, and call
 * the battle's callback themselves. Others step the app in small slices and sample positions,
 * states or serial numbers. The player profile, the caches and the wall clock are shared state, so
 * tests compare against values read at their start or set them explicitly.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/armature/armature_data_cache.h"
#include "engine/backends/headless/headless_audio.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/keys/key_dispatcher.h"
#include "engine/director/director.h"
#include "engine/formats/armature_description.h"
#include "engine/menus/menu.h"
#include "engine/formats/armature_json.h"
#include "engine/sprites/animation.h"
#include "engine/sprites/animation_cache.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/ui/widget.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKnodeDebris.h"
#include "game/battle/sim/DKnodeUnit.h"
#include "game/battle/sim/DKnodebatchFire.h"
#include "game/battle/sim/DKspWeaponMgr.h"
#include "game/battle/sim/DKtarget.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/sim/DKunit.h"
#include "game/battle/sim/DKunitNpc.h"
#include "game/battle/sim/DKwaveMgr.h"
#include "game/battle/sim/dkSerialCounter.h"
#include "game/battle/ui/DKbtn.h"
#include "game/battle/ui/DKnewTowerInfoWindow.h"
#include "game/battle/ui/DKnodeUi.h"
#include "game/battle/ui/DKpause.h"
#include "game/battle/ui/DKresult.h"
#include "game/battle/ui/DKtutorialShow.h"
#include "game/battle/ui/DKuiBuildTower.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/battle/ui/DKunitInfo.h"
#include "game/battle/ui/dkBuildMenuCodes.h"
#include "game/data/DKgamedata.h"
#include "game/data/DKstrWriter.h"
#include "game/data/sItemdef.h"
#include "game/progress/DKplayerdata.h"
#include "game/progress/dkProfileFile.h"
#include "game/progress/sProfileRecord.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkZOrder.h"
#include "tests/game/battle/sim/bulletTestKit.h"
#include "tests/game/battle/sim/stageTestKit.h"
#include "tests/game/battle/sim/unitTestKit.h"
#include "tests/game/battle/ui/tipTestKit.h"
#include "tests/support/game_singletons.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"

namespace {

/// Five path nodes in a straight line, linked both ways, as route 0.
const char* const kLineStage =
    "map11\n"
    "=1,100,100\n"
    "=2,300,100\n"
    "=3,500,100\n"
    "=4,700,100\n"
    "=5,900,100\n"
    "=50000,500,300\n"
    "=50001,950,150\n"
    "-0:1,2,3,4,5\n"
    "*1,2\n"
    "*2,1,3\n"
    "*3,2,4\n"
    "*4,3,5\n"
    "*5,4\n";

/// A battle on a straight stage with zombies that can walk it, the bullet
/// pool the root scene would hold, and the sounds played.
class BattleTest : public stagetest::StageTest {
protected:
    // Fatal assertions in here make gtest skip the test body, so the tests can rely on an open
    // battle and a registered unit figure.
    void SetUp() override
    {
        StageTest::SetUp();
        assets.mapFile(11, kLineStage);
        // The unit rows play fixed roles: 1000 is the plain zombie with a base damage of 2, 1002
        // spawns two of it on death, 1003 bursts into bullets, 1004 spawns on a timer, 9301 is the
        // defender and 9401 the hero. Changing a number here changes the sums worked out in the
        // tests.
        assets.table("unit", test::unitTable()
                                 .add({{"id", "1000"}, {"Immune", "0"}, {"base_dmg", "2"}})
                                 .add({{"id", "1002"},
                                       {"Immune", "0"},
                                       {"spawner", "1,1000,1000,0,0"}})
                                 .add({{"id", "1003"}, {"Immune", "0"}, {"spawner", "-1,3,8,200,0"}})
                                 .add({{"id", "1004"},
                                       {"Immune", "0"},
                                       {"spawner", "5,1000,1000,0,0"}})
                                 .add({{"id", "9301"}, {"Immune", "1"}})
                                 .add({{"id", "9401"}, {"Immune", "1"}, {"spd", "200"}}));
        // In exType the last two digits are the shot count and the two before them the spread:
        // 13000508 gives 8 shots with spread 5, and 20001005 gives 5 shots with spread 10. Items
        // 2011 and 2012 share an exType and differ in their bullet, 7 against 8, which decides
        // between a dedicated projectile and a pooled batch.
        assets.table("item",
                     test::itemTable()
                         .add({{"id", "8001"}, {"spawnType", "0"}, {"exType", "20"}})
                         .add({{"id", "4011"}, {"spawnType", "0"}, {"spawnId", "9401"}})
                         .add({{"id", "3031"}, {"spawnId", "8"}, {"exType", "13000508"},
                               {"cooltime", "20"}})
                         .add({{"id", "2011"}, {"spawnId", "7"}, {"exType", "20001005"}})
                         .add({{"id", "2012"}, {"spawnId", "8"}, {"exType", "20001005"}})
                         .add({{"id", "2013"}, {"spawnId", "8"}, {"exType", "0"}})
                         .add({{"id", "1101"}, {"spawnType", "20000"}, {"spawnId", "9301"},
                               {"cooltime", "30"}})
                         .add({{"id", "1102"}, {"spawnType", "5"}}));
        start();
        // Registered before the battle opens, so that units spawned by the tests have a figure to
        // show.
        ASSERT_TRUE(eng::ArmatureDataCache::get()->addArmatureFromMemory(
            "unitccs/zom1.ExportJson", eng::writeArmatureJson(unittest::unitFigure())));
        DKsndMgr::ref();
        bullets = DKnodeBullet::create(sReport{});
        // A tip index of -1 keeps the tip window away, and nonzero tower uses keep the new-tower
        // notice away. Either window would open with the battle and pause it, and the tests expect
        // a running one.
        DKplayerdata::ref().tipIndex = -1;
        DKplayerdata::ref().usedTowers = {5, 5, 5, 5};
        ASSERT_NE(open(), nullptr);
        app->step(0);
        // Opening the stage can raise boxes about missing layouts and play sounds. Both logs are
        // emptied here so that a test counts only what it caused itself.
        app->platform().clearMessageBoxes();
        audio.clearCalls();
        // Tests that depend on elapsed time set later clock values relative to this 100000 ms
        // start.
        setClock(100000);
    }
    void TearDown() override
    {
        // The battle pointer and the pool reference are dropped before the base class tears the
        // engine down, so neither outlives what it refers to.
        game = nullptr;
        bullets.reset();
        StageTest::TearDown();
    }

    // Takes milliseconds and hands the platform microseconds. It moves the wall clock alone;
    // actions and movement advance through app->step or app->advance.
    void setClock(std::uint64_t ms) { app->platform().setWallClockMicros(ms * 1000); }
    // Turns the recorded sound paths back into effect numbers, in playing order. A path that
    // matches no effect is dropped, and if two effects shared a path the lower number would be
    // reported.
    std::vector<int> effects() const
    {
        std::vector<int> out;
        for (const std::string& path :
             audio.pathsOf(eng::headless::HeadlessAudio::Op::PlayEffect)) {
            for (int i = 0; i < DKsndMgr::kEffectCount; ++i) {
                if (path == DKsndMgr::ref().getEffectPath(i)) {
                    out.push_back(i);
                    break;
                }
            }
        }
        return out;
    }
    int count(int effect) const
    {
        int n = 0;
        for (int e : effects()) {
            n += e == effect;
        }
        return n;
    }
    // Spawns at the start of route 0 unless the caller moves the unit later. A failed spawn is
    // recorded but still returns null, so callers must check the pointer before using it.
    DKunit* zombie(int unitId = 1000)
    {
        DKunit::sInit init;
        init.wayPoints = &map()->getRoute(0)->wayPoints;
        DKunit* unit = game->spawnUnit(unitId, {0, 0}, init);
        EXPECT_NE(unit, nullptr);
        return unit;
    }
    // Puts the unit in the given state and delivers the report straight to the battle, so an
    // outcome can be tested without playing the fight that leads to it.
    void report(DKunit* unit, int state)
    {
        unit->state = state;
        game->onUnitCall(unit);
    }
    // Slots of the enemy pool may be null or idle; a spawnId of -1 marks an idle unit. A dying
    // zombie still counts until it is deactivated.
    int activeZombies() const
    {
        int n = 0;
        for (int i = 0; i < DKnodeUnit::kEnemyCount; ++i) {
            const DKunit* unit = game->getNodeUnit()->getEnemyAt(i);
            n += unit && unit->spawnId != -1;
        }
        return n;
    }
    /// The zombies active now that were not in `before`.
    std::vector<DKunit*> newZombies(const std::vector<DKunit*>& before) const
    {
        std::vector<DKunit*> out;
        for (DKunit* unit : activeZombieList()) {
            if (std::find(before.begin(), before.end(), unit) == before.end()) {
                out.push_back(unit);
            }
        }
        return out;
    }
    std::vector<DKunit*> activeZombieList() const
    {
        std::vector<DKunit*> out;
        for (int i = 0; i < DKnodeUnit::kEnemyCount; ++i) {
            DKunit* unit = game->getNodeUnit()->getEnemyAt(i);
            if (unit && unit->spawnId != -1) {
                out.push_back(unit);
            }
        }
        return out;
    }
    // Batches come in child order, so with none removed in between the newest one is last. That is
    // how the weapon tests pick out the shot they just fired.
    std::vector<DKnodebatchFire*> batches() const
    {
        std::vector<DKnodebatchFire*> out;
        for (eng::Node* child : bullets->getChildren()) {
            if (auto* batch = dynamic_cast<DKnodebatchFire*>(child)) {
                out.push_back(batch);
            }
        }
        return out;
    }
    /// The message boxes about failed saves (the test stage lacks some
    /// windows' layouts, which say so in boxes of their own).
    std::vector<std::string> saveFailures() const
    {
        std::vector<std::string> out;
        for (const std::string& box : boxes()) {
            if (box.find("could not be saved") != std::string::npos) {
                out.push_back(box);
            }
        }
        return out;
    }
    // Makes a stand-alone sender for onWaveGen and onMainUi, which tell events apart by the
    // sender's tag.
    static eng::Node* tagged(int tag)
    {
        eng::Node* node = eng::Node::create();
        node->setTag(tag);
        return node;
    }

    eng::headless::HeadlessAudio audio;
    // The fixture keeps the pool alive, since here no root scene owns it. The batches fired in the
    // tests are its children.
    eng::RefPtr<DKnodeBullet> bullets;
};

TEST_F(BattleTest, BaseStrikesCostBaseDamagePerSecondAndRingTheAlarmOnce)
{
    DKplayerdata& profile = DKplayerdata::ref();
    const float full = profile.baseHp;
    DKunit* unit = zombie();
    ASSERT_NE(unit, nullptr);
    // With a base damage of 2, an interval of 0.5 s makes one strike cost 2 * 0.5 = 1.0 point, so
    // damage per second stays the same whatever the strike rate.
    unit->def->atkInterval = 0.5f;
    report(unit, DKgame::kUnitStrikesBase);
    EXPECT_FLOAT_EQ(profile.baseHp, full - 1.0f);
    // Three seconds after the first alarm the strike sound (11) plays again but the alarm (4)
    // stays quiet.
    setClock(103000);
    report(unit, DKgame::kUnitStrikesBase);
    EXPECT_EQ(count(11), 2);
    EXPECT_EQ(count(4), 1);
    // Now 4100 ms have passed since the first alarm but only 1100 ms since the last strike. That
    // the alarm rings shows that its pause runs from the previous alarm and is not renewed by
    // quiet strikes.
    setClock(104100);
    report(unit, DKgame::kUnitStrikesBase);
    EXPECT_EQ(count(4), 2);
    EXPECT_FALSE(gGameOver);

    unit->side = 3;  // the player's units never strike the base
    report(unit, DKgame::kUnitStrikesBase);
    // Three zombie strikes took 3.0 points; the fourth report, from the other side, took nothing.
    EXPECT_FLOAT_EQ(profile.baseHp, full - 3.0f);
}

TEST_F(BattleTest, TheLastStrikeOpensTheDefeatAndAVictoryAfterItDoesNothing)
{
    DKplayerdata& profile = DKplayerdata::ref();
    DKunit* unit = zombie();
    ASSERT_NE(unit, nullptr);
    unit->def->atkInterval = 0.5f;
    // At 1.0 point per strike, 2.0 points last for exactly two strikes: the first leaves 1.0 and
    // must not end the game, the second reaches zero.
    profile.baseHp = 2.0f;
    report(unit, DKgame::kUnitStrikesBase);
    EXPECT_EQ(game->getChildByTag(DKgame::kResultTag), nullptr);  // 1.0 left
    report(unit, DKgame::kUnitStrikesBase);
    EXPECT_TRUE(gGameOver);
    ASSERT_NE(dynamic_cast<DKresult*>(game->getChildByTag(DKgame::kResultTag)), nullptr);
    EXPECT_TRUE(game->isPaused());
    // Read after the defeat, so the comparison below shows whether the late victory changed the
    // stage's record.
    const int stars = profile.getCurStageClearDat();

    game->onWaveGen(tagged(DKgame::kEvStageClear));
    // Counts the result windows instead of looking one up, because a lookup by tag would not
    // reveal a second window on top of the first.
    int results = 0;
    for (const eng::Node* child : game->getChildren()) {
        results += child->getTag() == DKgame::kResultTag;
    }
    EXPECT_EQ(results, 1);
    EXPECT_EQ(profile.getCurStageClearDat(), stars);  // nothing recorded
}

TEST_F(BattleTest, AVictoryIsSavedAtOnceAndAFailedSaveSaysSoOnce)
{
    // The profile file is blocked before the victory, so the save made at that moment is the one
    // that fails. The reward must still be kept in memory for a later save.
    DKplayerdata& profile = DKplayerdata::ref();
    std::string fileName;
    profile.getCurrentFilename(fileName);
    const std::string path = app->writableDir() + fileName;
    // A directory where the profile should be: every save fails.
    ASSERT_TRUE(std::filesystem::create_directory(path));
    // Level 1100 belongs to stage 11; the same result is read back as entry 11 after loading.
    profile.stageLevel = 1100;
    game->onWaveGen(tagged(DKgame::kEvStageClear));
    ASSERT_NE(game->getChildByTag(DKgame::kResultTag), nullptr);
    const int cleared = profile.getCurStageClearDat();
    EXPECT_GT(cleared, 0);
    ASSERT_EQ(saveFailures().size(), 1u);
    EXPECT_NE(saveFailures()[0].find("ERROR: Your progress could not be saved (cannot replace " +
                                     path),
              std::string::npos)
        << saveFailures()[0];

    // Play goes on; leaving tries again, quietly while the folder stays broken,
    // and succeeds once it is mended.
    std::filesystem::remove(path);
    // The obstacle is gone by now, so the save made on leaving goes through, and the number of
    // failure boxes must stay at one.
    game->removeFromParent();
    app->step(0);
    EXPECT_EQ(saveFailures().size(), 1u);
    // The slot is copied before the reset because the profile singleton is discarded with the
    // others. Loading into a fresh one proves that the value came from the disk and not from
    // memory.
    const int slot = profile.slot;
    test::resetGameSingletons();
    ASSERT_TRUE(DKplayerdata::ref().load(slot));
    EXPECT_EQ(DKplayerdata::ref().getStageClearDat(11), cleared);
}

TEST_F(BattleTest, TheRewardsOfAVictoryAreOnTheDiskBeforeThePlayerLeaves)
{
    DKplayerdata& profile = DKplayerdata::ref();
    std::string fileName;
    profile.getCurrentFilename(fileName);
    // Any earlier profile file is deleted first, so whatever is read below must have been written
    // by the victory itself.
    std::filesystem::remove(app->writableDir() + fileName);
    profile.stageLevel = 1100;
    game->onWaveGen(tagged(DKgame::kEvStageClear));
    const int cleared = profile.getCurStageClearDat();
    const int zcoin = profile.zcoin;
    ASSERT_GT(cleared, 0);
    // The file is parsed into a separate record, which leaves the live profile untouched and lets
    // the two be compared while the battle is still open.
    sProfileRecord onDisk;
    onDisk.init(profile.slot);
    const auto text = DKstrWriter::loadEncripted(fileName, false, 0, nullptr);
    ASSERT_TRUE(text);
    ASSERT_TRUE(dkReadProfileText(*text, onDisk));
    EXPECT_EQ(onDisk.clearData[11], cleared);
    EXPECT_EQ(onDisk.zcoin, zcoin);
    EXPECT_TRUE(saveFailures().empty());
}

TEST_F(BattleTest, KillsPayTheirScoreAndACriticalKillBonusAtMostEvery2500Ms)
{
    DKplayerdata& profile = DKplayerdata::ref();
    const int gold = profile.gold;
    DKunit* first = zombie();
    DKunit* second = zombie();
    DKunit* third = zombie();
    ASSERT_TRUE(first && second && third);
    // A critical kill at 100000 ms pays the bonus of 10 plus the score of 5, which makes 15.
    first->critKill = 1;
    report(first, DKgame::kUnitDied);
    EXPECT_EQ(profile.gold, gold + 15);  // bonus 10 + score 5
    // Only 1000 ms later a second critical kill is still inside the 2500 ms window, so it pays its
    // score alone: 15 + 5 = 20.
    setClock(101000);
    second->critKill = 1;
    report(second, DKgame::kUnitDied);
    EXPECT_EQ(profile.gold, gold + 20);
    // The window has passed by 3000 ms, but this kill is not marked critical, so it again pays 5
    // and the bonus count stays at 1. The stage's own gold total ends at 15 + 5 + 5 = 25.
    setClock(103000);
    report(third, DKgame::kUnitDied);
    EXPECT_EQ(profile.gold, gold + 25);
    EXPECT_EQ(game->getBonusKills(), 1);
    EXPECT_EQ(profile.stageKills, 3);
    EXPECT_EQ(profile.stageGold, 25);
}

TEST_F(BattleTest, DeathSpawnersReleaseTheirListAndBurstersFireTheirBatch)
{
    DKunit* spawner = zombie(1002);
    ASSERT_NE(spawner, nullptr);
    // The count includes the spawner, which stays active through its own death report. The two
    // units in its list therefore make the result exactly two higher.
    const int before = activeZombies();
    report(spawner, DKgame::kUnitDied);
    EXPECT_EQ(activeZombies(), before + 2);

    DKunit* burster = zombie(1003);
    ASSERT_NE(burster, nullptr);
    report(burster, DKgame::kUnitDied);
    const std::vector<DKnodebatchFire*> fired = batches();
    // A single batch also shows that the spawner's death before it fired nothing.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0]->getBulletId(), 8);
    EXPECT_EQ(fired[0]->getFrom(), burster->getPosition());
    EXPECT_EQ(fired[0]->getSpread(), 20.0f);
}

// On death the list comes out behind the spawner along its road: the first
// at its own place without its lane, each next one 20 to 39 further back.
// Each starts at the dead unit's own position and moves there.
TEST_F(BattleTest, AnOnDeathSpawnerReleasesTheFirstAtItsUnlanedPlaceAndTheNextBehind)
{
    // The distance of the second unit varies from release to release, so several rounds are played
    // to sample the 20 to 39 range.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        DKunit::sInit init;
        init.wayPoints = &map()->getRoute(0)->wayPoints;
        DKunit* spawner = game->spawnUnit(1002, {-200, 12}, init);  // 200 along, lane -12
        ASSERT_NE(spawner, nullptr);
        app->step(1.0f / 60);  // walking: it has a direction
        const eng::Vec2 place = spawner->getUnoffsetPosition();
        const eng::Vec2 deadAt = spawner->getPosition();
        // The spawner must stand off the road's centre line, or its own position and its unlaned
        // place would coincide and the checks below could not tell them apart.
        ASSERT_NE(place, deadAt);
        const std::vector<DKunit*> before = activeZombieList();
        report(spawner, DKgame::kUnitDied);
        const std::vector<DKunit*> spawned = newZombies(before);
        ASSERT_EQ(spawned.size(), 2u);
        for (DKunit* unit : spawned) {
            EXPECT_EQ(unit->getPosition(), deadAt);
            EXPECT_EQ(unit->state, DKunit::kStateSpawnIn);
        }
        // Where each lands: the spawn-in move is over as it starts walking.
        std::vector<float> landed(spawned.size(), 0.0f);
        // One second in steps of 1/240 s. The fine step matters because a unit is sampled just
        // after it starts to walk, and the distance walked by then has to stay within the 0.5
        // tolerance.
        for (int i = 0; i < 240; ++i) {
            app->step(1.0f / 240);
            for (std::size_t k = 0; k < spawned.size(); ++k) {
                if (landed[k] == 0.0f && spawned[k]->state != DKunit::kStateSpawnIn) {
                    landed[k] = spawned[k]->getPositionX();
                }
            }
        }
        // The road runs along x, so lanes only move them in y.
        EXPECT_NEAR(landed[0], place.x, 0.5f);
        const float back = place.x - landed[1];
        EXPECT_GE(back, 20.0f - 0.5f);
        EXPECT_LE(back, 39.0f + 0.5f);
        // Clears the field, released zombies included, so that a round does not inherit walkers
        // from the one before.
        for (DKunit* unit : activeZombieList()) {
            unit->deactivate();
        }
    }
}

// A timed spawner (unit state 9) releases ahead of itself: 30 for the first,
// 30 to 69 for the second, each starting where it lands, and it keeps them.
TEST_F(BattleTest, ATimedSpawnerReleasesAheadAndRecordsWhatItReleased)
{
    DKunit::sInit init;
    init.wayPoints = &map()->getRoute(0)->wayPoints;
    DKunit* spawner = game->spawnUnit(1004, {-200, 0}, init);
    ASSERT_NE(spawner, nullptr);
    app->step(1.0f / 60);  // walking: it has a direction
    // Taken before the report, as the reference point for both distances; the road runs towards
    // larger x, so ahead is a positive difference.
    const eng::Vec2 place = spawner->getUnoffsetPosition();
    const std::vector<DKunit*> before = activeZombieList();
    report(spawner, DKgame::kUnitSpawns);
    const std::vector<DKunit*> spawned = newZombies(before);
    ASSERT_EQ(spawned.size(), 2u);
    // Unlike the on-death release there is no spawn-in move to wait for, so positions can be
    // checked right after the report.
    EXPECT_NEAR(spawned[0]->getPositionX() - place.x, 30.0f, 1e-3);
    const float ahead = spawned[1]->getPositionX() - place.x;
    EXPECT_GE(ahead, 30.0f - 1e-3);
    EXPECT_LE(ahead, 69.0f + 1e-3);
    // The spawner's own list must name the same units in the same order, and its entries must
    // count as live targets.
    ASSERT_EQ(spawner->spawned.size(), 2u);
    EXPECT_EQ(spawner->spawned[0].unit, spawned[0]);
    EXPECT_EQ(spawner->spawned[1].unit, spawned[1]);
    EXPECT_TRUE(spawner->spawned[0].isTargetLive());
}

// A defender killed by a zombifying attack comes back as its conversion id,
// where it fell, with the spawn-in move; the kill pays nothing.
TEST_F(BattleTest, AConvertedDefenderRisesAsAZombieWhereItFell)
{
    DKunit* defender = game->spawnUnit(9301, {500, 120}, DKunit::sInit{});
    ASSERT_NE(defender, nullptr);
    ASSERT_NE(defender->side, 1);
    // Set by hand in place of the attack that would have marked the defender; the id names the
    // unit that rises, here the plain zombie.
    defender->convertId = 1000;
    const eng::Vec2 at = defender->getPosition();
    const int gold = DKplayerdata::ref().gold;
    const std::vector<DKunit*> before = activeZombieList();
    report(defender, DKgame::kUnitDied);
    const std::vector<DKunit*> risen = newZombies(before);
    ASSERT_EQ(risen.size(), 1u);
    ASSERT_NE(risen[0]->def, nullptr);
    EXPECT_EQ(risen[0]->def->id, 1000);
    EXPECT_EQ(risen[0]->getPosition(), at);
    EXPECT_EQ(risen[0]->state, DKunit::kStateSpawnIn);
    // The player lost a unit here, so neither the gold nor the stage's kill count may move.
    EXPECT_EQ(DKplayerdata::ref().gold, gold);
    EXPECT_EQ(DKplayerdata::ref().stageKills, 0);
}

/// Chooses `code` in a build menu opened for `tower`, as a finished click on
/// its button would.
void choose(DKtower* tower, int code)
{
    // The menu is built from the tower's present definition, buff and mountable state, and reports
    // to the tower's own handler. A later call must therefore build a new one to reflect changes.
    DKuiBuildTower* menu =
        DKuiBuildTower::create(tower->getTowerDef(), tower->getBuff(), tower->getPosition(),
                               tower->isMountable(), sReport(tower, &DKtower::onTowerMenu));
    ASSERT_NE(menu, nullptr);
    // The menu is given no parent here, so this reference keeps it alive until the button's
    // handler has returned.
    const eng::RefPtr<DKuiBuildTower> hold(menu);
    DKbtn* button = DKbtn::create("ui/tower_anc.png", code, {0, 0}, sReport{}, true, 0);
    ASSERT_NE(button, nullptr);
    menu->onBtn(button);
}

// The hero choice of a tower's menu sends the hero there (21004) and it
// mounts; selling that tower (state 4) lets the hero off, visible, beside it.
TEST_F(BattleTest, TheHeroMountsATowerOnRequestAndStepsOffWhenItIsSold)
{
    auto* hero = dynamic_cast<DKunitNpc*>(game->getPcUnit(0));
    ASSERT_NE(hero, nullptr);
    auto* tower = dynamic_cast<DKtower*>(map()->getChildByTag(TAG_MOUNT));
    ASSERT_NE(tower, nullptr);
    tower->activate(101);
    // Mounting needs an activated tower that is still free. Once the hero is on it, isMountable
    // turns false, which is checked below.
    ASSERT_TRUE(tower->isMountable());
    choose(tower, kBuildHero);
    // The hero is bound to the tower as soon as the choice is made, before arriving. The hero id
    // on the tower is checked only after eight seconds of walking time.
    EXPECT_EQ(hero->getMount(), tower);
    app->advance(8.0f, 0.05f);
    EXPECT_EQ(tower->getHeroId(), 9401);
    EXPECT_FALSE(tower->isMountable());

    const eng::Vec2 at = hero->getPosition();
    choose(tower, kBuildSell);
    EXPECT_EQ(tower->getState(), DKtower::kStateEmpty);
    EXPECT_EQ(hero->getMount(), nullptr);
    EXPECT_TRUE(hero->isVisible());
    app->advance(2.0f, 0.05f);
    // The hero may step off to either side, so the distance of 30 is checked without its sign.
    EXPECT_NEAR(std::fabs(hero->getPositionX() - at.x), 30.0f, 1.0f);
}

// The smallest layout these tests need for the unit window: a panel, the name label and the "next"
// button, which the test finds by tag 66016.
const char* const kUnitInfoLayout = R"({
  "version": 1,
  "designSize": [1280, 720],
  "root": {
    "type": "Panel",
    "children": [
      {"type": "ImageView", "name": "Image_listback", "anchor": [0, 0], "size": [600, 400], "children": [
        {"type": "Text", "name": "Label_unit_name", "text": "", "position": [100, 60]},
        {"type": "Button", "name": "Button_next", "tag": 66016, "position": [560, 360], "size": [60, 60]}]}
    ]
  }
})";

// Through taps: the HUD's new-zombie notice (21024) pauses the battle under
// the unit window; the window's last "next" closes it (21025), the notice
// goes and the battle runs again.
TEST_F(BattleTest, TheNewZombieNoticeOpensTheUnitWindowAndClosingItResumes)
{
    // Written before the notice is tapped, because without its layout the window cannot be built
    // and the battle would go on unpaused.
    assets.writeText("ui/rw_unit_info_1.json", kUnitInfoLayout);
    DKuiMain* hud = game->getUiMain();
    ASSERT_NE(hud, nullptr);
    hud->showNewZombieBtn(1000);
    app->advance(1.0f, 0.05f);
    ASSERT_NE(hud->getNewZombieBtn(), nullptr);
    // The zero point of the anchor-relative conversion is the node's anchor, so the tap lands on
    // the button wherever the HUD has put it.
    test::tap(1, hud->getNewZombieBtn()->convertToWorldSpaceAR({0, 0}));
    DKunitInfo* info = nullptr;
    for (eng::Node* child : game->getChildren()) {
        info = info ? info : dynamic_cast<DKunitInfo*>(child);
    }
    ASSERT_NE(info, nullptr) << "no unit window";
    EXPECT_TRUE(game->isPaused());
    // The stage picture is paused separately from the battle node, so both are checked on pausing
    // and again on resuming.
    EXPECT_TRUE(game->getStagePicture()->isPaused());
    app->advance(1.0f, 0.05f);  // the window's opening
    eng::Widget* next = info->getRoot()->findChildByTag(66016);
    ASSERT_NE(next, nullptr);
    const eng::Size size = next->getContentSize();
    // This conversion starts from the widget's lower left corner, so half the size is added to hit
    // the middle.
    test::tap(1, next->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    app->advance(1.0f, 0.05f);
    EXPECT_FALSE(game->isPaused());
    EXPECT_FALSE(game->getStagePicture()->isPaused());
    EXPECT_EQ(hud->getNewZombieBtn(), nullptr);
    for (eng::Node* child : game->getChildren()) {
        EXPECT_EQ(dynamic_cast<DKunitInfo*>(child), nullptr) << "the window stayed";
    }
}

// The pause window's "view basic controls" (21026) opens the tutorial over
// the paused battle; tapping through its five steps closes it (TAG_TIP_WINDOW)
// and brings the pause window back, the battle still paused under it.
TEST_F(BattleTest, TheTutorialFromThePauseWindowReturnsToItWhenTappedThrough)
{
    ASSERT_TRUE(eng::ArmatureDataCache::get()->addArmatureFromMemory(
        "ui/rw_tutorial1.ExportJson", eng::writeArmatureJson(tiptest::tutorialArmature())));
    // Finds the first child of the wanted type, or null. The pointer argument is unused; it only
    // lets the compiler deduce T, which is why callers pass a typed null.
    auto first = [this]<typename T>(T*) {
        T* found = nullptr;
        for (eng::Node* child : game->getChildren()) {
            found = found ? found : dynamic_cast<T*>(child);
        }
        return found;
    };
    game->onMainUi(tagged(TAG_PAUSE));
    DKpause* pause = first(static_cast<DKpause*>(nullptr));
    ASSERT_NE(pause, nullptr);
    pause->onBtn(pause->getMenu()->getChildByTag(TAG_BATTLE_CONTROLS));
    // A zero-length frame lets the swap of windows finish without moving game time.
    app->step(0);
    EXPECT_EQ(first(static_cast<DKpause*>(nullptr)), nullptr) << "the menu steps aside";
    ASSERT_NE(first(static_cast<DKtutorialShow*>(nullptr)), nullptr);
    EXPECT_TRUE(game->isPaused());
    // Each tap is followed by a short advance, so the step it triggers is in place before the next
    // tap arrives.
    for (int tap = 0; tap < 5; ++tap) {
        test::tap(1, {10, 10});
        app->advance(0.1f, 0.05f);
    }
    EXPECT_EQ(first(static_cast<DKtutorialShow*>(nullptr)), nullptr) << "the tutorial stayed";
    EXPECT_NE(first(static_cast<DKpause*>(nullptr)), nullptr) << "back to the pause menu";
    EXPECT_TRUE(game->isPaused());
    EXPECT_TRUE(game->getStagePicture()->isPaused());
}

// Esc goes to the top window: the new-tower notice a stage opens with closes
// first, and only the next Esc pauses the battle under it.
TEST_F(BattleTest, EscClosesTheStartNoticeBeforeItPausesTheBattle)
{
    // The fixture's battle was opened with towers marked as used. It is replaced by one opened
    // with zero uses, which brings up the notice.
    game->removeFromParent();
    DKplayerdata::ref().usedTowers = {0, 0, 0, 0};
    ASSERT_NE(open(), nullptr);
    // Looked up afresh on each call because the notice can be removed by a key press, which would
    // leave a stored pointer dangling.
    auto notice = [this] { return dynamic_cast<DKnewTowerInfoWindow*>(game->getChildByTag(TAG_TIP_WINDOW)); };
    auto pauses = [this] {
        int n = 0;
        for (eng::Node* child : game->getChildren()) {
            n += dynamic_cast<DKpause*>(child) != nullptr;
        }
        return n;
    };
    ASSERT_NE(notice(), nullptr);
    eng::KeyDispatcher& keys = app->director().getKeyDispatcher();
    // The notice may take more than one press to close, so Esc is repeated up to eight times. The
    // limit ends the loop if it never closes, and the check after it then fails.
    for (int press = 0; press < 8 && notice(); ++press) {
        EXPECT_TRUE(keys.dispatchKey(eng::KeyCode::Escape));
        app->advance(1.0f, 0.05f);
        EXPECT_EQ(pauses(), 0) << "the pause menu opened over the notice";
    }
    EXPECT_EQ(notice(), nullptr) << "Esc did not close the notice";
    EXPECT_FALSE(game->isPaused());
    EXPECT_TRUE(keys.dispatchKey(eng::KeyCode::Escape));
    EXPECT_EQ(pauses(), 1);
    EXPECT_TRUE(game->isPaused());
}

TEST_F(BattleTest, ARestartFromThePauseWindowStartsTheStageAfresh)
{
    DKplayerdata& profile = DKplayerdata::ref();
    const int startGold = profile.gold;
    game->onMainUi(tagged(TAG_PAUSE));
    EXPECT_TRUE(game->isPaused());
    // Both values are moved away from their starting point, so that a restart which merely resumed
    // the battle would be noticed.
    profile.baseHp -= 5;
    profile.setGold(-40, false);
    game->onMainUi(tagged(TAG_BATTLE_RESTART));
    EXPECT_FALSE(game->isPaused());
    EXPECT_FLOAT_EQ(profile.baseHp, profile.baseHpMax);
    EXPECT_EQ(profile.gold, startGold);
    EXPECT_EQ(game->getWaveMgr()->getCount(), 0);
    EXPECT_NE(game->getTowerCamp(), nullptr);
    // The base camp is rebuilt with the stage; the battle's pointer must refer to the one now on
    // the map and not to the old one.
    EXPECT_EQ(map()->getChildByTag(TAG_BASECAMP), game->getBaseCamp());
}

TEST_F(BattleTest, LeavingFromThePauseWindowRemovesTheBattleAndReportsOnce)
{
    game->onMainUi(tagged(TAG_PAUSE));
    eng::Node* pause = nullptr;
    for (eng::Node* child : game->getChildren()) {
        pause = child->getLocalZOrder() == kWindowZOrder ? child : pause;
    }
    ASSERT_NE(pause, nullptr);
    // Leaving takes the battle out of its parent, so this reference keeps it valid for the checks
    // that follow.
    const eng::RefPtr<eng::Node> keep(game);
    // The real window is passed as the sender with its tag changed to the player's choice, so the
    // battle clears its children while handling a call from one of them.
    pause->setTag(TAG_BATTLE_LEAVE);
    game->onMainUi(pause);
    EXPECT_EQ(game->getParent(), nullptr);
    EXPECT_EQ(game->getTag(), TAG_BATTLE_END);
    EXPECT_EQ(game->getChildrenCount(), 0u);
    EXPECT_EQ(DKgame::getOverlayNode(), nullptr);
    app->step(0.1f);  // the window and the battle go with the frame
}

TEST_F(BattleTest, EachBattleStartsWithTheNextTipOfFifteen)
{
    DKplayerdata& profile = DKplayerdata::ref();
    // The three starts cover the wrap-around at fifteen tips: 13 moves on to 14, 14 goes back to
    // 0, and 0 moves on to 1.
    for (const int tip : {13, 14, 0}) {
        SCOPED_TRACE(tip);
        game->removeFromParent();
        profile.tipIndex = tip;
        ASSERT_NE(open(), nullptr);
        ASSERT_NE(game->getChildByTag(TAG_TIP_WINDOW), nullptr);
        EXPECT_TRUE(game->isPaused());
        EXPECT_EQ(profile.tipIndex, tip == 14 ? 0 : tip + 1);
        game->onMainUi(tagged(TAG_TIP_WINDOW));
        EXPECT_FALSE(game->isPaused());
    }
    game->removeFromParent();
    // An index of -1 turns the tips off, so the battle opens without a window and runs at once.
    profile.tipIndex = -1;
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(game->getChildByTag(TAG_TIP_WINDOW), nullptr);
    EXPECT_FALSE(game->isPaused());
}

TEST_F(BattleTest, SpecialWeaponPatterns)
{
    DKspWeaponMgr weapons;
    const eng::Vec2 at{400, 300};
    // 0.25 lies under the 0.30 threshold and gives an all-critical batch (kind 4). Exactly 0.30 no
    // longer counts as under it and gives kind 5.
    float accuracy = 0.25f;
    EXPECT_FLOAT_EQ(weapons.FireSPWep(3031, at, &accuracy), 20.0f);
    accuracy = 0.30f;
    weapons.FireSPWep(3031, at, &accuracy);
    std::vector<DKnodebatchFire*> fired = batches();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0]->getBuf().kind, 4);  // under the 0.30 threshold: all critical
    EXPECT_EQ(fired[1]->getBuf().kind, 5);
    EXPECT_EQ(fired[0]->getSpread(), 5.0f);
    EXPECT_EQ(fired[0]->getFrom(), at);
    EXPECT_EQ(fired[0]->getTo(), at);

    weapons.FireSPWep(2012, at, nullptr);  // a pooled bomb run
    fired = batches();
    ASSERT_EQ(fired.size(), 3u);
    // The spread of 10 comes from the third and fourth digits from the end of 20001005. No
    // accuracy is passed for a bomb, and its buff kind stays 0.
    EXPECT_EQ(fired[2]->getSpread(), 10.0f);
    EXPECT_EQ(fired[2]->getBuf().kind, 0);

    // An exType of 0 carries no shot count, so one bullet is fired from the pool and the number of
    // batches stays at three.
    EXPECT_EQ(weapons.FireSPWep(2013, at, nullptr), 5.0f);  // one pooled shot, the table's cool-down
    EXPECT_EQ(batches().size(), 3u);
    // A return value of -1 means that nothing was fired and no cool-down starts; it covers both an
    // item of the wrong kind and an unknown id.
    EXPECT_EQ(weapons.FireSPWep(1102, at, nullptr), -1.0f);  // not a weapon
    EXPECT_EQ(weapons.FireSPWep(4242, at, nullptr), -1.0f);  // no such item
}

// A class-2 weapon whose bullet has an armature of its own ("_") drops one
// dedicated projectile, whatever shot count its item gives; no pooled batch.
TEST_F(BattleTest, AnArmatureBombIsOneDedicatedProjectileWhateverTheCount)
{
    ASSERT_TRUE(eng::ArmatureDataCache::get()->addArmatureFromMemory(
        "bullet/_sat.ExportJson", eng::writeArmatureJson(unittest::unitFigure())));
    DKspWeaponMgr weapons;
    sItemdef* item = DKgamedata::ref().getItemDef(2011);
    ASSERT_NE(item, nullptr);
    std::size_t dropped = 0;
    // The last two digits ask for 1, 5 and 99 shots in turn. The definition is edited in place, so
    // the weapon manager sees the new count on its next shot.
    for (const int exType : {20001001, 20001005, 20001099}) {
        SCOPED_TRACE(exType);
        item->exType = exType;
        // The serial counter moves by one for each projectile launched, so the difference shows
        // how many left, whether pooled or dedicated.
        const int launches = DKbullet::serials().peek();
        EXPECT_FLOAT_EQ(weapons.FireSPWep(2011, {400, 300}, nullptr), item->cooltime);
        EXPECT_EQ(bullets->getDedicatedCount(), ++dropped);
        EXPECT_EQ(DKbullet::serials().peek(), launches + 1);  // that one projectile
        EXPECT_TRUE(batches().empty());
    }
}

// A class-1 strike fires its item's shot count (exType mod 100) from the
// pool, one every 0.15 s.
TEST_F(BattleTest, AnAirStrikeFiresItsShotCountAFifteenthOfASecondApart)
{
    // A pool with bullets: they need the shared projectile armature.
    ASSERT_TRUE(eng::ArmatureDataCache::get()->addArmatureFromMemory(
        "bullet/rwbullets.ExportJson",
        eng::writeArmatureJson(bullettest::rwbulletsDescription())));
    // The pool made in SetUp came before this armature and holds no bullets, so a new one is
    // needed. The old pool is released after the new one exists; the next check makes sure that
    // this did not unregister the new one as current.
    bullets = DKnodeBullet::create(sReport{});
    ASSERT_EQ(DKnodeBullet::current(), bullets.get());
    ASSERT_GT(bullets->getCapacity(), 0);
    // The battle opened with the old pool, so the new one has to be attached to the stage picture
    // by hand.
    bullets->resetAndmountStageNode(game->getStagePicture());
    DKspWeaponMgr weapons;
    DKbullet::serials().setNextForTests(1000);
    float accuracy = 1.0f;
    weapons.FireSPWep(3031, {400, 300}, &accuracy);  // exType 13000508: 8 shots, spread 5
    ASSERT_EQ(batches().size(), 1u);
    std::vector<float> launches;
    float clock = 0;
    // Read after the weapon was fired, so the loop records just the launches that happen during
    // the steps.
    int seen = DKbullet::serials().peek();
    // Three seconds in all, well beyond the 7 * 0.15 = 1.05 s that eight shots need, so a surplus
    // shot would show up too.
    for (int i = 0; i < 300; ++i) {
        app->step(0.01f);
        clock += 0.01f;
        for (; seen < DKbullet::serials().peek(); ++seen) {
            launches.push_back(clock);
        }
    }
    ASSERT_EQ(launches.size(), 8u);
    for (std::size_t i = 1; i < launches.size(); ++i) {
        // Launches are noticed at the end of a 0.01 s step, so a gap can be off by about one step;
        // 0.011 allows for that.
        EXPECT_NEAR(launches[i] - launches[i - 1], 0.15f, 0.011f) << i;
    }
}

TEST_F(BattleTest, AReinforcementLandsWithin160OfAPath)
{
    DKspWeaponMgr weapons;
    // The road lies at y 100, so y 261 is 161 away and is refused with sound 2. At y 260 the
    // distance is exactly 160, which is still accepted: the call returns the item's cool-down of
    // 30 and plays sound 10.
    EXPECT_EQ(weapons.FireSPWep(1101, {500, 261}, nullptr), -1.0f);
    EXPECT_EQ(count(2), 1);
    EXPECT_EQ(weapons.FireSPWep(1101, {500, 260}, nullptr), 30.0f);
    EXPECT_EQ(count(10), 1);
}

// Without their armature or layout the windows cannot be built, and nothing
// would ever report back to resume: the battle must not pause for them.
TEST_F(BattleTest, AWindowThatCannotBeBuiltLeavesTheBattleRunning)
{
    for (const int tag : {TAG_BATTLE_CONTROLS, TAG_NEW_ZOMBIE}) {
        SCOPED_TRACE(tag);
        const std::size_t children = game->getChildrenCount();
        game->onMainUi(tagged(tag));
        EXPECT_FALSE(game->isPaused());
        EXPECT_FALSE(game->getStagePicture()->isPaused());
        // An unchanged child count shows that no half-built window was left on the battle.
        EXPECT_EQ(game->getChildrenCount(), children);
    }
}

// A restart during the route opening stops its explosions and its shake; the
// notices of wave events share one cursor, which a restart removes too.
TEST_F(BattleTest, ARestartStopsTheRouteOpeningAndClearsTheNoticeCursor)
{
    assets.decoFile(11, "spr\n3,gate.png,100,2,-5\n0,=,400,302\n0,-,1,3\n");
    EXPECT_TRUE(test::writeSolidPng(assets, "ui/map_cursor1.png", 8, 8, {255, 0, 0, 255}));
    // The decorations are read while a stage loads, so the stage is loaded again after its
    // decoration file has been supplied.
    ASSERT_TRUE(game->load(-1));
    std::vector<eng::SpriteFrame*> pictures;
    // Eight frames of 0.1 s make the explosion last 0.8 s, so one that starts in the first 0.4 s
    // is still there when the test looks for it.
    for (int i = 0; i < 8; ++i) {
        pictures.push_back(
            eng::SpriteFrame::createWithTexture(test::makeSolidTexture(4, 4, {255, 0, 0, 255})));
    }
    eng::AnimationCache::get()->addAnimation(eng::Animation::create(pictures, 0.1f), "boom6");
    auto booms = [this] {
        int n = 0;
        for (const eng::Node* child : game->getUnitPool()->getChildren()) {
            n += child->getTag() == DKgame::kOpenRouteTag;
        }
        return n;
    };
    auto cursors = [this] {
        int n = 0;
        for (const eng::Node* child : game->getNodeUi()->getChildren()) {
            n += child->getTag() == DKgame::kNoticeCursorTag;
        }
        return n;
    };
    game->onWaveGen(tagged(DKgame::kEvOpenRoute));
    game->onWaveGen(tagged(20005));
    game->onWaveGen(tagged(20006));
    // Three notices in a row leave one cursor, since each new notice replaces the last instead of
    // adding to it.
    EXPECT_EQ(cursors(), 1);
    app->advance(0.4f, 0.05f);
    ASSERT_GT(booms(), 0);
    // A position away from the origin proves that the shake is under way, so the restart has
    // something to stop.
    ASSERT_NE(game->getPosition(), eng::Vec2(0, 0));

    game->onMainUi(tagged(TAG_BATTLE_RESTART));
    EXPECT_EQ(game->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(booms(), 0);
    EXPECT_EQ(cursors(), 0);
    // Two more seconds give leftover delayed actions time to fire. The checks on running actions
    // cover both the battle and its debris node, where a forgotten one could remain.
    app->advance(2.0f, 0.05f);
    EXPECT_EQ(booms(), 0);  // no explosion of the old opening comes later
    EXPECT_EQ(game->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(game->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(game->getDebris()->getNumberOfRunningActions(), 0u);
}

}  // namespace
