#include "game/battle/sim/DKwaveMgr.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKwaveParser.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/data/DKgamedata.h"
#include "game/data/zStageWave.h"
#include "game/progress/DKplayerdata.h"
#include "tests/game/battle/ui/hudTestKit.h"

namespace {

struct Spawned {
    int unitId;
    eng::Vec2 pos;
    int routeId;
    float at;  // the parser's elapsed seconds
};

/// The waves of a stage, a wave manager over a real HUD, and a spawn hook in
/// place of the unit pool that records every spawn.
class WaveTest : public hudtest::HudTest {
protected:
    // The map is a shared instance, so the one from an earlier test is dropped before a new one is
    // fetched. The slots include weapon 3031, whose button the cool-down test looks up.
    WaveTest()
    {
        owner = hudtest::Owner::create();
        app->scene().addChild(owner);
        stage = eng::Node::create();
        app->scene().addChild(stage);
        DKplayerdata& player = DKplayerdata::ref();
        player.slots = {8001, 4011, 3031, 2011, 1101};
        player.items = {{8001, 1}, {4011, 1}, {3031, 1}, {2011, 1}, {1101, 1}};
        player.gold = 0;
        RWmapNode::clearRef();
        map = RWmapNode::ref();
        stage->addChild(map);
    }

    /// Each text is one wave's horde on route 0.
    void setWaves(const std::vector<std::string>& hordes)
    {
        // Replaces the earlier waves completely; entry i of the list becomes wave i.
        zStageWave& waves = DKgamedata::ref().getStageWave();
        waves.reset();
        waves.addWave(static_cast<int>(hordes.size()));
        for (std::size_t i = 0; i < hordes.size(); ++i) {
            waves.getWave(static_cast<int>(i))->parseHorde(0, hordes[i]);
        }
    }

    // Without a HUD the manager gets a null ui, which the tests of pure wave timing use. The hook
    // captures the fixture and reads the parser, so the parser must be set before the hook is
    // installed.
    DKwaveMgr* open(bool withHud = true)
    {
        if (withHud) {
            hud = DKuiMain::create(stage, sReport{}, sReport{});
            app->scene().addChild(hud, 100);
        }
        DKwaveMgr::sInit init;
        init.report = owner->report();
        init.ui = hud;
        mgr = DKwaveMgr::create(init);
        app->scene().addChild(mgr);
        parser = dynamic_cast<DKwaveParser*>(mgr->getGen());
        parser->setSpawnHook([this](int id, eng::Vec2 pos, int route) {
            spawned.push_back({id, pos, route, parser->getElapsed()});
        });
        // A step of zero length runs a frame without adding time, so the timings in the tests
        // start from zero.
        app->step(0);
        return mgr;
    }

    // Needs a HUD opened beforehand. Returns null if no button has the tag, so callers check the
    // result first.
    DKbtnSpawn* button(int tag) const
    {
        for (DKbtnSpawn* btn : hud->getBtns()) {
            if (btn->getTag() == tag) {
                return btn;
            }
        }
        return nullptr;
    }

    /// A map object standing in for a unit still on the field.
    void addActiveUnit()
    {
        // A node in the refuge counts as an active unit, which is enough to keep the field from
        // being clear.
        walker = eng::Node::create();
        map->enterRefugeNode(walker);
        ASSERT_EQ(map->getNumOfActiveUnit(), 1);
    }
    void removeActiveUnit() { map->exitRefugeNode(walker); }

    hudtest::Owner* owner = nullptr;
    eng::Node* stage = nullptr;
    RWmapNode* map = nullptr;
    DKuiMain* hud = nullptr;
    DKwaveMgr* mgr = nullptr;
    DKwaveParser* parser = nullptr;
    std::vector<Spawned> spawned;
    eng::Node* walker = nullptr;  // retained by the map while registered
};

TEST_F(WaveTest, SpawnsComeOutAtTheTimerWithTheirLatenessAndLane)
{
    setWaves({"1001,0,0:1001,50,10"});
    open(false);
    // The duration is the tick of the last spawn: 50 / 25 = 2 seconds.
    EXPECT_NEAR(parser->startWave(0), 2.0f, 1e-6);
    app->step(0.2f);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].unitId, 1001);
    // Spawns are released by a timer that runs every 0.2 seconds. The first one was due at tick 0
    // and comes out 0.2 * 25 = 5 ticks late, and x carries that lateness as a negative number so
    // the unit can catch up along its route.
    EXPECT_NEAR(spawned[0].pos.x, -5.0f, 1e-4);  // 5 ticks late
    EXPECT_EQ(spawned[0].pos.y, 0.0f);
    EXPECT_EQ(spawned[0].routeId, 0);
    app->advance(1.75f, 0.05f);
    EXPECT_EQ(spawned.size(), 1u);
    app->advance(0.45f, 0.05f);
    ASSERT_EQ(spawned.size(), 2u);
    // The second spawn is due at 2 seconds and comes out at most one timer period later, so its
    // lateness lies between 0 and 5 ticks.
    EXPECT_GE(spawned[1].at, 2.0f - 1e-4);
    EXPECT_LE(spawned[1].at, 2.2f + 1e-4);
    EXPECT_LE(spawned[1].pos.x, 0.0f);
    EXPECT_GE(spawned[1].pos.x, -5.0f - 1e-3);
    EXPECT_EQ(spawned[1].pos.y, 10.0f);
    EXPECT_FALSE(parser->isWaveOn());
}

TEST_F(WaveTest, HordeTextsAndDurations)
{
    zWavedef wave;
    EXPECT_TRUE(wave.parseHorde(0, "1001,0,0:1001,50"));
    EXPECT_EQ(wave.getDat(0)->horde.getCount(), 1);  // the two-value item ends it
    // Route 0 already has a horde in this wave, so a second one is refused until clear() is
    // called.
    EXPECT_FALSE(wave.parseHorde(0, "1002,0,0"));
    wave.clear();
    wave.parseHorde(0, "1001,0,0:1001,100,0");
    wave.parseHorde(1, "1001,250,0");
    // The longest horde decides: 250 ticks on route 1 outlast 100 on route 0, and 250 / 25 = 10
    // seconds.
    EXPECT_NEAR(wave.getWaveDuration(), 10.0f, 1e-6);
}

TEST_F(WaveTest, EventsGoToTheOwnerAndTheWaveEndIsReported)
{
    setWaves({"1001,0,0:20000,10,0:20005,10,0"});
    open(false);
    ASSERT_TRUE(mgr->startWaveAtIndax(0));
    app->advance(1.0f, 0.1f);
    EXPECT_EQ(spawned.size(), 1u);  // events are not spawned
    EXPECT_EQ(owner->tags, (std::vector<int>{20000, 20005}));
    EXPECT_FALSE(parser->isWaveOn());
    EXPECT_EQ(mgr->getTag(), eng::Node::kInvalidTag);
}

// Zombies of a route no map has would stand parked off the routes for the
// rest of the battle: they are skipped, the other hordes and the events play.
TEST_F(WaveTest, AHordeOnARouteTheMapCannotHaveIsReportedOnceAndSpawnsNothing)
{
    for (const int route : {12, -1}) {
        SCOPED_TRACE(route);
        spawned.clear();
        owner->tags.clear();
        zStageWave& waves = DKgamedata::ref().getStageWave();
        waves.reset();
        waves.addWave(1);
        waves.getWave(0)->parseHorde(route, "1001,1,0:20005,2,0:1001,2,0");
        waves.getWave(0)->parseHorde(3, "1002,1,0");
        waves.setUnitShowupData(&DKplayerdata::ref().getEncounteredZombies());
        open();
        app->platform().clearMessageBoxes();
        ASSERT_TRUE(mgr->startWaveAtIndax(0));
        EXPECT_EQ(app->messageBoxCount(), 1u);
        app->advance(0.5f, 0.1f);
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0].unitId, 1002);
        EXPECT_EQ(owner->tags, (std::vector<int>{20005}));
        // The skipped zombie was not met.
        EXPECT_EQ(DKplayerdata::ref().getEncounteredZombies(), (std::vector<int>{1002}));
        EXPECT_FALSE(parser->isWaveOn());
        mgr->removeFromParent();
        hud->removeFromParent();
    }
}

TEST_F(WaveTest, AWaveWithoutSpawnsIsNotCounted)
{
    open(false);
    DKgamedata::ref().getStageWave().reset();
    EXPECT_FALSE(mgr->onWaveStartBtn(nullptr));  // "No wavedata Found"
    setWaves({""});
    EXPECT_FALSE(mgr->onWaveStartBtn(nullptr));  // "No spawndata in wave"
    EXPECT_FALSE(parser->isWaveOn());
    EXPECT_EQ(mgr->getCount(), 0);
}

// Such a wave lasts 0 s; it still starts, spawns at the first tick and ends,
// so the stage can be won.
TEST_F(WaveTest, AWaveWhoseSpawnsAllComeAtTheStartPlays)
{
    setWaves({"1001,0,0:1002,0,5"});
    open(false);
    EXPECT_TRUE(mgr->onWaveStartBtn(nullptr));
    EXPECT_EQ(mgr->getCount(), 1);
    EXPECT_TRUE(parser->isWaveOn());
    app->advance(0.5f, 0.1f);  // out at the first tick, over at the next
    EXPECT_EQ(spawned.size(), 2u);
    EXPECT_FALSE(parser->isWaveOn());
    app->advance(4.5f, 0.1f);  // the last wave is over and the field is clear
    EXPECT_EQ(owner->tags, (std::vector<int>{DKwaveMgr::kStageClearTag}));
}

TEST_F(WaveTest, StartingEarlyPaysByTheCountdownLeft)
{
    struct Case {
        float waited;  // seconds of the 30 s countdown
        int gold;
        float bonus;   // share of a cool-down skipped
    };
    for (const Case& c : {Case{12.0f, 30, 0.3f}, Case{29.4f, 0, 0.01f}}) {
        SCOPED_TRACE(c.waited);
        // The list belongs to the fixture and is kept across open(), so it is emptied for each
        // case.
        spawned.clear();
        setWaves({"1001,1,0", "1001,1,0", "1001,1,0"});
        open();
        DKplayerdata::ref().gold = 0;
        ASSERT_TRUE(mgr->onWaveStartBtn(hud->getStartBtn()));
        app->advance(0.5f, 0.1f);  // the wave is over a tick after its last spawn
        ASSERT_FALSE(parser->isWaveOn());
        DKbtnSpawn* weapon = button(3031);
        ASSERT_NE(weapon, nullptr);
        weapon->coolTime(60.0f, false);
        app->advance(c.waited, 0.1f);
        // Both values are read before the button is pressed, because the press itself changes the
        // cool-down and the countdown.
        const float cooled = weapon->getCoolElapsed();
        const float progress = hud->getStartBtn()->getPercentage();
        ASSERT_TRUE(mgr->onWaveStartBtn(hud->getStartBtn()));
        EXPECT_EQ(DKplayerdata::ref().gold, c.gold);
        // Half of the countdown share still left is taken off each cool-down. After 12 of 30
        // seconds the progress is 40 percent: (1 - 0.4) * 0.5 = 0.3, or 18 seconds of a 60 second
        // cool-down.
        const float expected = (1.0f - progress * 0.01f) * 0.5f;
        EXPECT_NEAR(expected, c.bonus, 0.01f);
        EXPECT_NEAR(weapon->getCoolElapsed() - cooled, expected * 60.0f, 1e-3);
        EXPECT_EQ(mgr->getCount(), 2);
        mgr->removeFromParent();
        hud->removeFromParent();
    }
}

TEST_F(WaveTest, VictoryOnlyThreeSecondsAfterTheFieldIsClear)
{
    setWaves({"1001,1,0"});
    open();
    addActiveUnit();
    ASSERT_TRUE(mgr->onWaveStartBtn(hud->getStartBtn()));
    app->advance(2.0f, 0.1f);
    EXPECT_TRUE(owner->tags.empty());
    removeActiveUnit();  // the last zombie is gone; the next check (every 1 s) sees it
    // The tag must come between 3 and 3.5 seconds after the field is cleared: a short time until
    // the next check, then the full wait.
    app->advance(3.0f, 0.1f);
    EXPECT_TRUE(owner->tags.empty());
    app->advance(0.5f, 0.1f);
    EXPECT_EQ(owner->tags, (std::vector<int>{DKwaveMgr::kStageClearTag}));
}

// The field is checked again when the wait ends, so a unit that appears in between cancels the
// victory. After that the tag comes 4.5 to 5 seconds after the last unit leaves: up to 2 for the
// next check, plus 3.
TEST_F(WaveTest, AZombieAppearingDuringTheWaitPostponesVictory)
{
    setWaves({"1001,1,0"});
    open();
    ASSERT_TRUE(mgr->onWaveStartBtn(hud->getStartBtn()));
    app->advance(1.5f, 0.1f);  // the field is clear: the 3 s wait runs
    addActiveUnit();           // a spawner's child turns up
    app->advance(3.0f, 0.1f);
    EXPECT_TRUE(owner->tags.empty());
    removeActiveUnit();
    app->advance(4.5f, 0.1f);  // checks every 2 s now, then the 3 s wait again
    EXPECT_TRUE(owner->tags.empty());
    app->advance(0.5f, 0.1f);
    EXPECT_EQ(owner->tags, (std::vector<int>{DKwaveMgr::kStageClearTag}));
}

TEST_F(WaveTest, APausedOrShutDownManagerStopsItsTimers)
{
    setWaves({"1001,0,0:1001,25,0"});
    open(false);
    ASSERT_TRUE(mgr->startWaveAtIndax(0));
    // Pausing before any time has passed holds back even the spawn due at tick 0. After resuming,
    // 1.2 seconds are enough for tick 25, which is due at 1 second, plus one timer period.
    mgr->enableAllWave(false);
    app->advance(2.0f, 0.1f);
    EXPECT_TRUE(spawned.empty());
    mgr->enableAllWave(true);
    app->advance(1.2f, 0.1f);
    EXPECT_EQ(spawned.size(), 2u);
    mgr->shutdownWave();
    mgr->reset();
    EXPECT_FALSE(parser->isWaveOn());
    EXPECT_EQ(mgr->getCount(), 0);
}

}  // namespace
