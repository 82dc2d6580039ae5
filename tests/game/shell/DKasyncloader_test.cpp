/*
 * Steps an app frame by frame to check how a loader brings unit armatures into the cache, three
 * names to a frame, and when it reports to its owner. The tests call start(), which writes a unit
 * table and armature archives into a temporary folder before the app and the game singletons come
 * up, fills part of the cache and hangs a new loader under the owner. The loader takes its names
 * from the table less what is already cached, so the three lists given to start() decide how much
 * work is left. The tests then read the bar, the loader's counts and the owner's report count.
 */
#include "game/shell/DKasyncloader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/armature_data_cache.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/formats/armature_json.h"
#include "engine/progress/progress_timer.h"
#include "engine/scene/scene.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "game/data/sUnitdef.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/game_singletons.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/picture.h"

namespace {

/// One bone and a walk: enough for the cache to accept the armature.
std::string tinyArmature()
{
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription body;
    body.name = "body";
    d.bones.push_back(body);
    eng::ArmatureMovementDescription walk;
    walk.name = "walk";
    walk.frames = 10;
    eng::ArmatureKeyFrame first;
    first.frame = 0;
    eng::ArmatureKeyFrame last;
    last.frame = 10;
    // The timeline finds its bone by name, so "body" has to match the bone above; its two keys
    // span the movement's 10 frames.
    walk.timelines = {eng::ArmatureBoneTimeline{"body", {first, last}}};
    d.movements = {walk};
    return eng::writeArmatureJson(d);
}

// The cache is empty and the loader null until a test has called start(). Its ASSERT macros return
// from the function they stand in, which is why start() has to be void.
class DKasyncloaderTest : public test::MenuFixture {
protected:
    /// Units 1001.. with the given armature names; `onDisk` of them exist as
    /// archives in "unitccs", `cached` are put into the cache before the loader starts.
    void start(const std::vector<std::string>& units, const std::vector<std::string>& onDisk,
               const std::vector<std::string>& cached)
    {
        test::TableBuilder table = test::unitTable();
        int id = 1001;
        for (const std::string& name : units) {
            // Ids follow the order of the list and names may repeat: {"a", "a", "b"} gives 1001 a,
            // 1002 a and 1003 b.
            table.add({{"id", std::to_string(id++)}, {"filename", name}});
        }
        ASSERT_TRUE(dkWriteTableArchive(assets.file("dat/unit.zip"), table.text()));
        const std::string armature = tinyArmature();
        for (const std::string& name : onDisk) {
            const auto bytes = dkMakeDataArchive(
                {{name + ".ExportJson", std::vector<std::uint8_t>(armature.begin(), armature.end())}});
            ASSERT_TRUE(dkWriteFileBytes(assets.file("unitccs/" + name + ".zip"), bytes));
        }
        for (const char* picture : {"ui/build_bar1.png", "ui/build_bar1b.png", "ui/button_scale9.png"}) {
            ASSERT_TRUE(test::writeSolidPng(assets, picture, 8, 8, eng::Color4B{255, 255, 255, 255}));
        }
        startApp(assets.path(), eng::Size{640, 360});
        cache = std::make_unique<eng::ArmatureDataCache>();
        test::resetGameSingletons();
        DKgamedata::ref();
        DKanimMgr::ref();
        for (const std::string& name : cached) {
            // The key is the path of the .ExportJson in "unitccs", without the archive's name;
            // under it the loader finds the armature cached and leaves it off its list.
            ASSERT_TRUE(cache->addArmatureFromMemory("unitccs/" + name + ".ExportJson", armature));
        }
        app->platform().clearMessageBoxes();
        loader = DKasyncloader::create(1, toOwner());
        ASSERT_NE(loader, nullptr);
        owner->addChild(loader);
    }
    void TearDown() override
    {
        // The singletons, then the test's cache, then the app: the order they
        // were made in, undone.
        test::resetGameSingletons();
        cache.reset();
        MenuFixture::TearDown();
    }
    /// The 1-based frame in which the report came, 0 when none within `limit`.
    int frameOfReport(int limit = 10)
    {
        // Steps before it looks, so the earliest answer is 1. The owner's count must be zero on
        // entry, or an older report would be taken for one of frame 1.
        for (int frame = 1; frame <= limit; ++frame) {
            app->step(1.0f / 60.0f);
            if (owner->count() > 0) {
                return frame;
            }
        }
        return 0;
    }

    test::TempAssetDir assets;
    std::unique_ptr<eng::ArmatureDataCache> cache;
    DKasyncloader* loader = nullptr;
};

}  // namespace

TEST_F(DKasyncloaderTest, SevenNamesFillTheBarAheadOfTheWorkAndReportInTheThirdFrame)
{
    start({"z1", "z2", "z3", "z4", "z5", "z6", "z7"}, {"z1", "z7"}, {});
    ASSERT_EQ(loader->getNameCount(), 7u);
    ASSERT_NE(loader->getBar(), nullptr);

    // The bar advances by three names a frame whatever is really left: 3/7 is 42.9, 6/7 is 85.7
    // and 9/7 is 128.6 percent. The third frame has one name to load, and the value is not capped
    // at 100.
    const float expected[] = {300.0f / 7, 600.0f / 7, 900.0f / 7};
    for (int frame = 0; frame < 3; ++frame) {
        app->step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(loader->getBar()->getPercentage(), expected[frame]) << "frame " << frame + 1;
        EXPECT_EQ(owner->count(), frame == 2 ? 1 : 0) << "frame " << frame + 1;
    }
    EXPECT_EQ(owner->lastSender(), loader);
    // Missing archives are skipped silently; the ones on disk are cached now.
    EXPECT_TRUE(DKanimMgr::ref().isArmatureLoaded("z1"));
    EXPECT_TRUE(DKanimMgr::ref().isArmatureLoaded("z7"));
    // Names without an archive count as done too: all seven are counted though two were on disk.
    EXPECT_EQ(loader->getLoadedCount(), 7u);

    // Further frames must not bring a second report.
    app->stepFrames(5);
    EXPECT_EQ(owner->count(), 1);
}

TEST_F(DKasyncloaderTest, ReportComesInFrameNOverThreePlusOne)
{
    struct Case {
        std::vector<std::string> units;
        std::vector<std::string> cached;
        // Counts table rows that are not cached at the start, not distinct names, so a, a, b gives
        // 3.
        std::size_t toLoad;
        int reportFrame;
        bool bar;
    };
    const std::vector<Case> cases = {
        {{"a", "b"}, {"a", "b"}, 0, 1, false},          // everything cached
        {{"a", "b"}, {"a"}, 1, 1, false},               // exactly one
        {{"a", "b", "c", "d", "e", "f"}, {}, 6, 3, true},  // the second frame loads the last three
        {{"a", "a", "b"}, {}, 3, 2, true},              // a repeat is listed and found cached
    };
    for (const Case& c : cases) {
        start(c.units, c.units, c.cached);
        EXPECT_EQ(loader->getNameCount(), c.toLoad);
        EXPECT_EQ(loader->getBar() != nullptr, c.bar);
        if (!c.bar) {
            EXPECT_EQ(loader->getChildrenCount(), 0u) << "no display below two names";
        }
        // The frame is toLoad / 3 + 1 in whole numbers: 0 and 1 give 1, 3 gives 2, 6 gives 3. With
        // a full multiple of three the report comes one frame after the last load.
        EXPECT_EQ(frameOfReport(), c.reportFrame) << c.toLoad << " names";
        // Each case needs its own app and table, so the fixture is taken down by hand here. The
        // framework calls TearDown() again after the test body, so it has to bear running with
        // everything already released.
        TearDown();
        app.reset();
        cache.reset();
    }
}

TEST_F(DKasyncloaderTest, AnimationDataIsFilledBeforeTheReportEvenWhenNothingWasLoaded)
{
    start({"a"}, {}, {"a"});
    sUnitdef* def = DKgamedata::ref().getUnitDef_editor(1001);
    ASSERT_NE(def, nullptr);
    // A marker no fill is expected to produce. It is written into the live definition, so the same
    // pointer shows after the report whether the loader has filled it; which value replaces it is
    // left open.
    def->firePoint[0] = eng::Vec2{-999, -999};
    ASSERT_EQ(frameOfReport(), 1);
    EXPECT_NE(def->firePoint[0].x, -999.0f);
}
