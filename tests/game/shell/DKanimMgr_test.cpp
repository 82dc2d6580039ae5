/*
 * Tests the animation manager on a headless app with small assets made on the spot: zipped
 * armature JSON, one-colour pictures, sprite sheets and data tables. A test writes the assets it
 * needs, calls start() to build the app, the armature cache and the manager in that order, and
 * then looks at the engine's caches and the message boxes. Several tests put armatures into the
 * cache straight from memory instead of through an archive. Which failures stay silent is part of
 * what is checked, so many tests end by expecting no box.
 */
#include "game/shell/DKanimMgr.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/armature/armature_data.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/backends/headless/headless_audio.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/formats/armature_json.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/platform/random48.h"
#include "engine/scene/scene.h"
#include "engine/sprites/animation.h"
#include "engine/sprites/animation_cache.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture_cache.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "game/data/sUnitdef.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkRandom.h"
#include "game/shell/dkSprite.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

using Boxes = std::vector<std::string>;

const eng::Color4B kRed{255, 0, 0, 255};

eng::ArmatureKeyFrame key(int frame, std::string event = {})
{
    eng::ArmatureKeyFrame k;
    k.frame = frame;
    k.event = std::move(event);
    return k;
}

// Builds a movement with a single timeline on the body bone: a plain key at frame 0, one "atk" key
// for each strike and a closing key. Strikes are appended in the order given, so callers list them
// ascending and above 0.
eng::ArmatureMovementDescription movement(std::string name, int frames,
                                          std::vector<int> atkFrames = {}, float speedScale = 1)
{
    eng::ArmatureMovementDescription m;
    m.name = std::move(name);
    m.frames = frames;
    m.speedScale = speedScale;
    eng::ArmatureBoneTimeline timeline{"body", {key(0)}};
    for (const int frame : atkFrames) {
        timeline.keys.push_back(key(frame, "atk"));
    }
    // The closing key makes the timeline span the whole movement. It is left out when a strike
    // already falls on the last frame, which would otherwise get two keys.
    if (timeline.keys.back().frame != frames) {
        timeline.keys.push_back(key(frames));
    }
    m.timelines = {timeline};
    return m;
}

/// A figure with a body bone and the movements given; "atk" at (12, 40) on it
/// unless `withAtkBone` is off, and "atk2" at (-6, 30) when asked for.
eng::ArmatureDescription figure(std::vector<eng::ArmatureMovementDescription> movements,
                                std::vector<std::string> textures = {}, bool withAtkBone = true,
                                bool withAtk2Bone = false)
{
    eng::ArmatureDescription d;
    d.textures = std::move(textures);
    eng::ArmatureBoneDescription body;
    body.name = "body";
    body.rest = {0, 4, 0, 1, 1};
    d.bones.push_back(body);
    if (withAtkBone) {
        eng::ArmatureBoneDescription atk;
        atk.name = "atk";
        atk.parent = "body";
        // Relative to the parent: the body's 4 plus 36 gives the height of 40.
        atk.rest = {12, 36, 0, 1, 1};
        d.bones.push_back(atk);
    }
    if (withAtk2Bone) {
        eng::ArmatureBoneDescription atk2;
        atk2.name = "atk2";
        // Has no parent, so these are already coordinates in the armature.
        atk2.rest = {-6, 30, 0, 1, 1};
        d.bones.push_back(atk2);
    }
    d.movements = std::move(movements);
    return d;
}

// The usual figure of these tests. Its attack strikes twice in 30 frames, and the expected strike
// interval of 0.25 in later tests follows from that.
eng::ArmatureDescription walkAndAttack()
{
    return figure({movement("walk", 20), movement("attack", 30, {10, 20})});
}

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

/// The asset root of one test: pictures, sheets, fonts, password archives.
class Assets : public test::TableAssetDir {
public:
    void armature(const std::string& folder, const std::string& name,
                  const eng::ArmatureDescription& description) const
    {
        // An empty folder puts the archive in the asset root. The entry inside has to be called
        // name + ".ExportJson", or getArmature will not find it.
        const std::string dir = folder.empty() ? "" : folder + "/";
        archive(dir + name + ".zip", name + ".ExportJson", eng::writeArmatureJson(description));
    }
    void archive(const std::string& relative, const std::string& entry,
                 std::string_view content) const
    {
        const auto bytes = dkMakeDataArchive({{entry, bytesOf(content)}});
        // A failed ASSERT leaves this helper only. The test is marked as failed but runs on, so
        // later failures may stem from here.
        ASSERT_FALSE(bytes.empty());
        ASSERT_TRUE(dkWriteFileBytes(file(relative), bytes));
    }
    void png(const std::string& relative) const
    {
        ASSERT_TRUE(test::writeSolidPng(*this, relative, 4, 4, kRed));
    }
};

class DKanimMgrTest : public ::testing::Test {
protected:
    /// Starts the app over the assets written so far, loads the game data and
    /// creates the manager. The boxes of the preload are kept in `preloadBoxes`
    /// (those of the sparse data tables are dropped), then forgotten.
    void start()
    {
        app = std::make_unique<test::HeadlessApp>(eng::Size{640, 360}, assets.path());
        app->platform().setEchoMessageBoxes(false);
        cache = std::make_unique<eng::ArmatureDataCache>();
        // Comes after the app and before the first ref(), so that the game data and the manager
        // are built over this test's assets.
        resetSingletons();
        DKgamedata::ref();
        clearBoxes();
        mgr = &DKanimMgr::ref();
        // Taken right after the manager is created, since its preload has already run by then.
        // Tests that look at boxes() later see only what their own calls cause.
        preloadBoxes = boxes();
        clearBoxes();
    }
    // Runs before the members are destroyed, so the manager goes while the app and the armature
    // cache still exist.
    void TearDown() override { resetSingletons(); }

    static void resetSingletons()
    {
        test::resetGameSingletons();
    }

    Boxes boxes() const { return app->messageBoxLines(); }
    void clearBoxes() { app->platform().clearMessageBoxes(); }

    // Members are destroyed in reverse order: the armature cache, then the app, the audio engine
    // and last the directory they read from.
    Assets assets;
    eng::headless::HeadlessAudio audio;
    std::unique_ptr<test::HeadlessApp> app;
    std::unique_ptr<eng::ArmatureDataCache> cache;
    // Not owned. Null until start(), then the singleton's address until TearDown().
    DKanimMgr* mgr = nullptr;
    Boxes preloadBoxes;
};

// Looks a frame up without loading it, so null shows that no call so far has cached it.
eng::SpriteFrame* cachedFrame(std::string_view name)
{
    return eng::SpriteFrameCache::get()->getSpriteFrameByName(name);
}

}  // namespace

TEST_F(DKanimMgrTest, AniFormCacheStopsAtTheFirstMissingFrame)
{
    for (const char* frame : {"boom1_0001.png", "boom1_0002.png", "boom1_0003.png",
                              "boom1_0005.png", "late_0002.png"}) {
        assets.png(std::string("bullet/") + frame);
    }
    start();

    eng::RefPtr<eng::Animation> boom = mgr->AniFormCache("boom1", "bullet", 0.1f);
    ASSERT_NE(boom.get(), nullptr);
    // Numbers are tried upwards from 0001. 0004 is missing, so the search ends with three frames,
    // and 0005 is not even loaded, as the last check on boom1 shows.
    ASSERT_EQ(boom->getFrames().size(), 3u);
    EXPECT_EQ(boom->getFrames()[2].spriteFrame.get(), cachedFrame("boom1_0003.png"));
    EXPECT_FLOAT_EQ(boom->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(boom->getLoops(), 1u);
    EXPECT_FALSE(boom->getRestoreOriginalFrame());
    EXPECT_EQ(cachedFrame("boom1_0005.png"), nullptr);

    // Without frame 0001 there is no animation, whatever follows it.
    EXPECT_EQ(mgr->AniFormCache("late", "bullet", 0.1f), nullptr);
    // AniFormCache returns the animation without registering it under its name;
    // AniFormCacheWithList does register it.
    EXPECT_EQ(eng::AnimationCache::get()->getAnimation("boom1"), nullptr);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DKanimMgrTest, AniFormCacheWithListCachesNewNamesAndReportsNamesWithoutFrames)
{
    assets.png("bullet/zboom1_0001.png");
    assets.png("bullet/zboom1_0002.png");
    assets.png("bullet/hit1_0001.png");
    start();
    eng::AnimationCache& animations = *eng::AnimationCache::get();
    // An empty animation takes the name "hit1" although a frame file for it exists. Were it built
    // again, the cache would return another pointer.
    eng::Animation* earlier = eng::Animation::create();
    animations.addAnimation(earlier, "hit1");

    // zboom1 is listed twice and built once, without a message. Only the name without a first
    // frame is reported, and the names after it are still handled.
    mgr->AniFormCacheWithList({"zboom1", "ghost", "zboom1", "hit1"}, "bullet", 0.25f);

    eng::Animation* zboom = animations.getAnimation("zboom1");
    ASSERT_NE(zboom, nullptr);
    EXPECT_EQ(zboom->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(zboom->getDelayPerUnit(), 0.25f);
    EXPECT_EQ(animations.getAnimation("hit1"), earlier);  // already cached: left alone
    EXPECT_EQ(animations.getAnimation("ghost"), nullptr);
    EXPECT_EQ(boxes(), Boxes{"DKanimMgr::AniFormCacheWithList - zBoomAni not Found: ghost"});
}

TEST_F(DKanimMgrTest, GetCCSfilePathJoinsFolderNameAndSuffix)
{
    start();
    struct Case {
        const char* folder;
        bool description;
        const char* expected;
    };
    const Case cases[] = {
        {"unitccs", false, "unitccs/zomA.zip"},
        {"unitccs", true, "unitccs/zomA.ExportJson"},
        {nullptr, false, "zomA.zip"},
        {"", true, "zomA.ExportJson"},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that the path replaces the old text and is not appended to it.
        // A null folder and an empty one both give a path without a slash.
        std::string out = "old";
        EXPECT_EQ(mgr->getCCSfilePath("zomA", c.folder, out, c.description), c.expected);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(DKanimMgrTest, GetArmatureReadsTheArchiveOnceAndLoadsItsTexturesAsFrames)
{
    // zomA and zomB have the same movements, so the difference in blending further down comes from
    // the last argument of getArmature alone.
    eng::ArmatureDescription zom = walkAndAttack();
    zom.textures = {"zomA0", "zomA1"};
    assets.armature("unitccs", "zomA", zom);
    assets.armature("unitccs", "zomB", walkAndAttack());
    assets.png("unitccs/zomA0.png");
    assets.png("unitccs/zomA1.png");
    start();

    EXPECT_FALSE(mgr->isArmatureLoaded("zomA"));
    eng::ArmatureData* data = mgr->getArmature("zomA", "unitccs", true);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getName(), "zomA");
    EXPECT_EQ(data->getFolder(), "unitccs");
    EXPECT_TRUE(mgr->isArmatureLoaded("zomA"));
    EXPECT_NE(cachedFrame("zomA0.png"), nullptr);
    EXPECT_NE(cachedFrame("zomA1.png"), nullptr);
    // Textures are cached under the path with its folder, frames under the bare file name.
    EXPECT_TRUE(eng::TextureCache::get()->hasTexture("unitccs/zomA1.png"));

    // Forced blending: every key draws premultiplied.
    for (const auto& move : data->getMovements()) {
        for (const auto& timeline : move.timelines) {
            for (const auto& k : timeline.keys) {
                EXPECT_EQ(k.blend.src, eng::BlendFactor::One) << move.name;
            }
        }
    }
    eng::ArmatureData* plain = mgr->getArmature("zomB", "unitccs", false);
    ASSERT_NE(plain, nullptr);
    // Without forcing, the key keeps the blending it was written with.
    EXPECT_EQ(plain->getMovements()[0].timelines[0].keys[0].blend.src, eng::BlendFactor::SrcAlpha);

    // The second request is answered from the cache: the archive is not needed again.
    std::filesystem::remove(assets.file("unitccs/zomA.zip"));
    EXPECT_EQ(mgr->getArmature("zomA", "unitccs", true), data);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DKanimMgrTest, GetArmatureFailsSilentlyForMissingArchivesAndReportsBadOnes)
{
    assets.armature("", "bare", walkAndAttack());
    assets.archive("unitccs/broken.zip", "broken.ExportJson", "not an armature");
    assets.archive("unitccs/stray.zip", "other.ExportJson",
                   eng::writeArmatureJson(walkAndAttack()));
    std::filesystem::create_directories(assets.file("unitccs"));
    {
        // The inner block closes the stream, so the text is on disk before start(). An ofstream
        // creates no folders, hence the call above.
        std::ofstream garbage(assets.file("unitccs/garbage.zip"));
        garbage << "not a zip";
    }
    start();

    struct Case {
        const char* name;
        const char* folder;
        const char* box;  // nullptr: no message
    };
    // bare.zip exists and is well formed, so it is refused for its null folder alone. broken.zip
    // has the right entry, but the text in it is no armature. These two open a box; a missing
    // archive, a missing entry and an unreadable zip only return null.
    const Case cases[] = {
        {"nowhere", "unitccs", nullptr},
        {"stray", "unitccs", nullptr},    // the archive lacks "stray.ExportJson"
        {"garbage", "unitccs", nullptr},  // unreadable archive
        {"bare", nullptr, "INVALID UNIT SPRITE NAME: bare.zip"},
        {"broken", "unitccs", "ERROR: DKanimMgr::getArmature - file not found:unitccs/broken.zip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes pile up until they are cleared, so each case starts from none.
        clearBoxes();
        EXPECT_EQ(mgr->getArmature(c.name, c.folder, true), nullptr);
        EXPECT_FALSE(mgr->isArmatureLoaded(c.name));
        EXPECT_EQ(boxes(), c.box ? Boxes{c.box} : Boxes{});
    }
}

namespace {

struct SlotCase {
    const char* name;
    eng::ArmatureDescription armature;
    int typeEx;
    // The eight names of animTable in slot order.
    std::vector<std::string> slots;
    // Seconds between two strikes of "attack": frames / (60 * speedScale) / number of "atk" keys.
    // In the cases below it is -1 when the attack has no strike, and 1 when a basic movement is
    // missing.
    float atkInterval;
    // The number of "atk" keys in "attack_r", 0 without that movement.
    int atkEventsR;
    Boxes boxes;
};

std::vector<std::string> slotsOf(const sUnitdef& def)
{
    // Turns the entries into strings, so that the comparison is by text and not by address.
    return {std::begin(def.animTable), std::end(def.animTable)};
}

// Each slot names its own movement. This is expected for a complete figure, but also for one
// without "walk" or "attack", where no fallbacks are put in.
const std::vector<std::string> kOwnNames = {"none",   "walk",     "stand",   "dead",
                                            "attack", "attack_r", "attack2", "spawn"};

}  // namespace

TEST_F(DKanimMgrTest, SetUnitdefAnimDataFillsSlotFallbacksAndTheStrikeInterval)
{
    start();
    // zomStandless strikes twice in 30 frames at 60 per second, so every 0.25 s. zomFull plays at
    // double speed with one strike, and 30 / 120 / 1 gives 0.25 again. zomQuiet and zomBurrow
    // share the same figure without strikes; TypeEx 210 alone silences the box and makes slot 4
    // "walk" instead of "attack".
    const SlotCase cases[] = {
        {"zomStandless",
         walkAndAttack(),
         0,
         {"none", "walk", "walk", "walk", "attack", "attack", "attack", "walk"},
         30.0f / 60 / 2,
         0,
         {}},
        {"zomFull",
         figure({movement("walk", 20), movement("stand", 10), movement("dead", 10),
                 movement("attack", 30, {15}, 2.0f), movement("attack_r", 20, {5, 10, 15}),
                 movement("attack2", 10), movement("spawn", 10)}),
         0,
         kOwnNames,
         30.0f / 120 / 1,
         3,
         {}},
        {"zomQuiet",
         figure({movement("walk", 20), movement("attack", 30)}),
         0,
         {"none", "walk", "walk", "walk", "attack", "attack", "attack", "walk"},
         -1,
         0,
         {"Error: No atk Event in attack Animation in file: (zomQuiet)"}},
        {"zomBurrow",
         figure({movement("walk", 20), movement("attack", 30)}),
         210,
         {"none", "walk", "walk", "walk", "walk", "attack", "attack", "walk"},
         -1,
         0,
         {}},
        {"zomLegless",
         figure({movement("attack", 30, {10})}),
         0,
         kOwnNames,
         1.0f,
         0,
         {"Error: Basic Animation not Found:(walk) in file: (zomLegless)"}},
        {"zomArmless",
         figure({movement("walk", 20), movement("stand", 20)}),
         0,
         kOwnNames,
         1.0f,
         0,
         {"Error: Basic Animation not Found:(attack) in file: (zomArmless)"}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The armature is known by the file name without folder and ending, and def.filename has
        // to match it for the lookup to succeed.
        ASSERT_TRUE(cache->addArmatureFromMemory(std::string("unitccs/") + c.name + ".ExportJson",
                                                 eng::writeArmatureJson(c.armature)));
        sUnitdef def;
        std::snprintf(def.filename, sizeof def.filename, "%s", c.name);
        def.TypeEx = c.typeEx;
        clearBoxes();

        mgr->setUnitdefAnimData(&def);

        EXPECT_EQ(slotsOf(def), c.slots);
        EXPECT_FLOAT_EQ(def.atkInterval, c.atkInterval);
        EXPECT_EQ(def.atkEventsR, c.atkEventsR);
        EXPECT_EQ(boxes(), c.boxes);
    }

    // Without an armature the default table stands, silently.
    sUnitdef missing;
    std::snprintf(missing.filename, sizeof missing.filename, "%s", "zomNobody");
    clearBoxes();
    mgr->setUnitdefAnimData(&missing);
    // Differs from the fallbacks of zomStandless in slots 3 and 7, which stay "none" instead of
    // "walk". This tells an armature that was not found from one with few movements.
    EXPECT_EQ(slotsOf(missing), (std::vector<std::string>{"none", "walk", "walk", "none", "attack",
                                                          "attack", "attack", "none"}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DKanimMgrTest, SetUnitdefAnimDataTakesFirePointsFromTheAtkBones)
{
    start();
    // With a single "atk" bone both fire points are the same. Without one, both are (0, 27).
    const struct {
        const char* name;
        eng::ArmatureDescription armature;
        eng::Vec2 first;
        eng::Vec2 second;
    } cases[] = {
        // "atk" hangs on the body at (0, 4): its place in the armature adds both.
        {"zomOneGun", walkAndAttack(), {12, 40}, {12, 40}},
        {"zomTwoGuns", figure(walkAndAttack().movements, {}, true, true), {12, 40}, {-6, 30}},
        {"zomUnarmed", figure(walkAndAttack().movements, {}, false, false), {0, 27}, {0, 27}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(cache->addArmatureFromMemory(std::string("unitccs/") + c.name + ".ExportJson",
                                                 eng::writeArmatureJson(c.armature)));
        sUnitdef def;
        std::snprintf(def.filename, sizeof def.filename, "%s", c.name);
        // A value that no case expects, so a fire point left unwritten would show.
        def.firePoint[0] = def.firePoint[1] = {99, 99};
        mgr->setUnitdefAnimData(&def);
        EXPECT_NEAR(def.firePoint[0].x, c.first.x, 1e-4);
        EXPECT_NEAR(def.firePoint[0].y, c.first.y, 1e-4);
        EXPECT_NEAR(def.firePoint[1].x, c.second.x, 1e-4);
        EXPECT_NEAR(def.firePoint[1].y, c.second.y, 1e-4);
    }
    sUnitdef missing;
    std::snprintf(missing.filename, sizeof missing.filename, "%s", "zomNobody");
    missing.firePoint[0] = missing.firePoint[1] = {99, 99};
    mgr->setUnitdefAnimData(&missing);
    // The fire points are set to the default even when no armature is found; the 99s do not
    // survive.
    EXPECT_EQ(missing.firePoint[0], (eng::Vec2{0, 27}));
    EXPECT_EQ(missing.firePoint[1], (eng::Vec2{0, 27}));
}

TEST_F(DKanimMgrTest, GetEventCountFromMovementDataCountsMatchingKeysOverAllBones)
{
    start();
    eng::ArmatureMovementDescription attack = movement("attack", 30, {5, 10});
    // Adds two strikes on a second bone, at the first and the last frame, to the two on the body.
    // That makes 4 and shows that the end keys count as well.
    attack.timelines.push_back({"arm", {key(0, "atk"), key(12, "swish"), key(30, "atk")}});
    EXPECT_EQ(mgr->getEventCountFromMovementData(&attack, "atk"), 4);
    EXPECT_EQ(mgr->getEventCountFromMovementData(&attack, "swish"), 1);
    EXPECT_EQ(mgr->getEventCountFromMovementData(&attack, "_e"), 0);
    // A missing movement counts as one without events, so a caller may pass on the result of a
    // failed lookup.
    EXPECT_EQ(mgr->getEventCountFromMovementData(nullptr, "atk"), 0);
}

TEST_F(DKanimMgrTest, EditorEventIconsCarryTheirLabelAtTheCentre)
{
    // The size decides where the label goes: half of 40 by 30 is (20, 15).
    ASSERT_TRUE(test::writeSolidPng(assets, "ui/ui_evt_img.png", 40, 30, kRed));
    test::writeBlockFont(assets, "ui/rwfont_58", 10, 20);
    start();

    // Negative codes are shown by their magnitude, 20000 alone reads "OPEN\nROUTE", and its
    // neighbour 20001 is an ordinary event again. INT_MIN has no positive counterpart in int, so
    // 2147483648 can only come out if the sign is removed in a wider type.
    const struct {
        int code;
        const char* label;
    } cases[] = {
        {-7, "NO UNIT\n7"}, {20000, "OPEN\nROUTE"},  {5, "EVENT\n5"},
        {0, "EVENT\n0"},    {20001, "EVENT\n20001"}, {INT_MIN, "NO UNIT\n2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        eng::Sprite* icon = mgr->getEditorEventIcon(c.code);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getPosition(), (eng::Vec2{0, 0}));
        EXPECT_EQ(icon->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
        // The label has to be the only child, because the tests reach it by index.
        ASSERT_EQ(icon->getChildrenCount(), 1u);
        auto* label = dynamic_cast<eng::BitmapFontLabel*>(icon->getChildren()[0]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.label);
        EXPECT_EQ(label->getPosition(), (eng::Vec2{20, 15}));
        EXPECT_EQ(label->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
        EXPECT_FLOAT_EQ(label->getScale(), 0.3f);
        EXPECT_EQ(label->getColor(), (eng::Color3B{255, 255, 255}));
    }
    // The id space above 19999 is the editor's.
    auto* route = dynamic_cast<eng::Sprite*>(mgr->getUnitSpr(20000));
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(dynamic_cast<eng::BitmapFontLabel*>(route->getChildren()[0])->getString(),
              "OPEN\nROUTE");
    EXPECT_TRUE(boxes().empty());

    std::filesystem::remove(assets.file("ui/ui_evt_img.png"));
    // Deleting the file is not enough: the icon used above is still cached as texture and frame,
    // and the request would be met from there.
    eng::TextureCache::get()->removeAllTextures();
    eng::SpriteFrameCache::get()->removeAllSpriteFrames();
    EXPECT_EQ(mgr->getEditorEventIcon(3), nullptr);
    EXPECT_EQ(boxes(), Boxes{"createSprite Faild: ui_evt_img.png"});
}

TEST_F(DKanimMgrTest, UnitFiguresFallBackToTheStockZombieOnlyWhenAsked)
{
    assets.table("unit", test::unitTable()
                             .add({{"id", "1001"}, {"filename", "zomA"}})
                             .add({{"id", "1002"}, {"filename", "zomB"}}));
    start();
    // Only zomA gets an armature. zomB has a unit row but nothing to draw, which is the case the
    // fallback is for.
    ASSERT_TRUE(cache->addArmatureFromMemory("unitccs/zomA.ExportJson",
                                             eng::writeArmatureJson(walkAndAttack())));
    const sUnitdef* known = DKgamedata::ref().getUnitDef(1001);
    const sUnitdef* unloaded = DKgamedata::ref().getUnitDef(1002);
    ASSERT_NE(known, nullptr);
    ASSERT_NE(unloaded, nullptr);

    // The stock zombie is not loaded yet: nothing to fall back on.
    EXPECT_EQ(mgr->getUnitccsSpr(unloaded, true), nullptr);
    ASSERT_TRUE(cache->addArmatureFromMemory("unitccs/unit_zom_adam.ExportJson",
                                             eng::writeArmatureJson(walkAndAttack())));

    DKccsSpr* own = mgr->getUnitccsSpr(known, false);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getArmatureName(), "zomA");
    // Figures come out of the manager already scaled to three quarters.
    EXPECT_FLOAT_EQ(own->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(own->getScaleY(), 0.75f);
    EXPECT_EQ(mgr->getUnitccsSpr(unloaded, false), nullptr);
    DKccsSpr* stand = mgr->getUnitccsSpr(unloaded, true);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->getArmatureName(), "unit_zom_adam");

    auto* byId = dynamic_cast<DKccsSpr*>(mgr->getUnitSpr(1002));
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->getArmatureName(), "unit_zom_adam");
    // getUnitSpr takes no flag and falls back by itself for a known unit without an armature. An
    // id with no unit row still gives null.
    EXPECT_EQ(mgr->getUnitSpr(555), nullptr);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DKanimMgrTest, RemoveArmatureFileStopsAtTheFirstUncachedTexture)
{
    eng::ArmatureDescription zom = walkAndAttack();
    // The gap at 2 matters: loading goes by this list and takes all three, whereas removal counts
    // up from 0 and ends at the first number without a cached texture.
    zom.textures = {"zomR0", "zomR1", "zomR3"};
    assets.armature("unitccs", "zomR", zom);
    for (const char* png : {"unitccs/zomR0.png", "unitccs/zomR1.png", "unitccs/zomR3.png"}) {
        assets.png(png);
    }
    start();
    ASSERT_NE(mgr->getArmature("zomR", "unitccs", true), nullptr);
    eng::TextureCache& textures = *eng::TextureCache::get();
    // Makes sure zomR3 was loaded at all; otherwise finding it after the removal would prove
    // nothing.
    ASSERT_TRUE(textures.hasTexture("unitccs/zomR3.png"));

    mgr->removeArmatureFile("zomR", "unitccs");

    EXPECT_FALSE(mgr->isArmatureLoaded("zomR"));
    EXPECT_FALSE(textures.hasTexture("unitccs/zomR0.png"));
    EXPECT_FALSE(textures.hasTexture("unitccs/zomR1.png"));
    EXPECT_EQ(cachedFrame("zomR0.png"), nullptr);
    EXPECT_EQ(cachedFrame("zomR1.png"), nullptr);
    // Index 2 was never cached, so 3 stays.
    EXPECT_TRUE(textures.hasTexture("unitccs/zomR3.png"));
    EXPECT_NE(cachedFrame("zomR3.png"), nullptr);
}

TEST_F(DKanimMgrTest, SheetsAndPicturesAreDroppedWithTheirFrames)
{
    // Two frames of 8 by 8 side by side on one page, so dropping the sheet has to remove more than
    // one frame.
    test::writeSheet(assets, "scene/zombiecomic_en", {16, 16},
                     {{{"pg1_a.png", {0, 0, 8, 8}, false, {}, {8, 8}}, kRed},
                      {{"pg1_b.png", {8, 0, 8, 8}, false, {}, {8, 8}}, kRed}});
    assets.png("ui/com_logo.png");
    start();
    eng::SpriteFrameCache& frames = *eng::SpriteFrameCache::get();
    eng::TextureCache& textures = *eng::TextureCache::get();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("scene/zombiecomic_en.plist"));
    // Caches the texture under its path and the frame under its file name. The removal below gets
    // the path and has to clear both.
    ASSERT_NE(dkLoadSpriteFrame("com_logo.png", "ui"), nullptr);

    mgr->removeSpriteFrameAndTexture("ui/com_logo.png");
    EXPECT_FALSE(textures.hasTexture("ui/com_logo.png"));
    EXPECT_EQ(cachedFrame("com_logo.png"), nullptr);
    mgr->removeSpriteFrameAndTexture("ui/never_loaded.png");  // nothing to drop

    mgr->removePlistSpriteFrameAndTexture("zombiecomic_en", "scene");
    EXPECT_FALSE(textures.hasTexture("scene/zombiecomic_en.png"));
    EXPECT_EQ(cachedFrame("pg1_a.png"), nullptr);
    EXPECT_EQ(cachedFrame("pg1_b.png"), nullptr);
    // The sheet must also stop counting as loaded, or a later request for it could be skipped
    // while its frames are gone.
    EXPECT_FALSE(frames.isSheetLoaded("scene/zombiecomic_en.plist"));

    // Only textures that nothing else holds go.
    assets.png("ui/loose.png");
    assets.png("ui/held.png");
    ASSERT_NE(textures.addImage("ui/loose.png"), nullptr);
    // The sprite holds its texture and the RefPtr holds the sprite. Nothing but the cache holds
    // the loose texture.
    eng::RefPtr<eng::Sprite> holder = eng::Sprite::create("ui/held.png");
    app->step(0);  // drains the autorelease pool
    mgr->removeUnusedTexture();
    EXPECT_FALSE(textures.hasTexture("ui/loose.png"));
    EXPECT_TRUE(textures.hasTexture("ui/held.png"));
}

TEST_F(DKanimMgrTest, BoomSpritesPlayTheCachedAnimationOnceThenLeave)
{
    start();
    std::vector<eng::SpriteFrame*> pictures;
    for (int i = 0; i < 3; ++i) {
        pictures.push_back(eng::SpriteFrame::createWithTexture(test::makeSolidTexture(4, 4, kRed)));
    }
    // The cached animation keeps the frames alive when the pool is drained, so the bare pointers
    // in pictures can still be compared afterwards.
    eng::AnimationCache::get()->addAnimation(eng::Animation::create(pictures, 0.1f), "hit1");

    // Held by RefPtr, since both sprites take themselves out of the scene and are examined after
    // that.
    eng::RefPtr<eng::Sprite> boom = mgr->getboomAnim("hit1");
    eng::RefPtr<eng::Sprite> dud = mgr->getboomAnim("no_such_boom");
    app->scene().addChild(boom.get());
    app->scene().addChild(dud.get());
    app->step(0);
    // With 0.1 s a picture, 0.15 s falls within the second one. The dud has no animation to wait
    // for and has already left.
    app->step(0.15f);
    EXPECT_EQ(boom->getSpriteFrame(), pictures[1]);
    EXPECT_EQ(boom->getParent(), &app->scene());
    EXPECT_EQ(dud->getParent(), nullptr);
    // 0.35 s in total is past the end at 0.3 s: the last picture stays set, and the sprite has
    // left its parent.
    app->advance(0.2f);
    EXPECT_EQ(boom->getSpriteFrame(), pictures[2]);
    EXPECT_EQ(boom->getParent(), nullptr);

    // A boss explosion lands within the spread around (0, spread) and booms.
    eng::Random48::seed(7);
    // Draws the two numbers in advance and seeds again, so that bossBoomAnim gets the same ones.
    // The first goes to x and the second to y; another order, or an extra draw before them, breaks
    // the test.
    const float r1 = dkRandomFloat();
    const float r2 = dkRandomFloat();
    eng::Random48::seed(7);
    eng::Sprite* big = mgr->bossBoomAnim("hit1", 10);
    EXPECT_FLOAT_EQ(big->getPositionX(), 10 * r1);
    EXPECT_FLOAT_EQ(big->getPositionY(), 10 + 10 * r2);
    // The count covers the whole test, so the two getboomAnim calls before made no such sound.
    EXPECT_EQ(audio.countOf(eng::headless::HeadlessAudio::Op::PlayEffect, "boom"), 1u);
}

TEST_F(DKanimMgrTest, HeroMountArmaturesLoadAndUnloadFromUnitccs)
{
    assets.table("unit", test::unitTable().add({{"id", "9001"}, {"filename", "hero1"}}));
    // The archive is called hero1_t while the unit's filename is hero1: the mount armature is
    // found by adding "_t".
    eng::ArmatureDescription mount = figure({movement("n", 10), movement("s", 10)}, {"hero1_t0"});
    assets.armature("unitccs", "hero1_t", mount);
    assets.png("unitccs/hero1_t0.png");
    start();

    mgr->loadPCunit(9001);
    EXPECT_TRUE(mgr->isArmatureLoaded("hero1_t"));
    EXPECT_NE(cachedFrame("hero1_t0.png"), nullptr);
    mgr->unloadPCunit(9001);
    EXPECT_FALSE(mgr->isArmatureLoaded("hero1_t"));
    EXPECT_EQ(cachedFrame("hero1_t0.png"), nullptr);

    // An id without a unit row is passed over by both calls without a box.
    mgr->loadPCunit(4242);  // no such unit
    mgr->unloadPCunit(4242);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DKanimMgrTest, OnLoadUnitCompFillsEveryBaseUnit)
{
    assets.table("unit", test::unitTable()
                             .add({{"id", "1001"}, {"filename", "zomA"}})
                             .add({{"id", "1002"}, {"filename", "zomB"}}));
    start();
    // Only zomA is in the cache, so one unit gets computed values and the other the default table.
    ASSERT_TRUE(cache->addArmatureFromMemory("unitccs/zomA.ExportJson",
                                             eng::writeArmatureJson(walkAndAttack())));
    mgr->onLoadUnitComp();

    const sUnitdef* loaded = DKgamedata::ref().getUnitDef_editor(1001);
    const sUnitdef* unloaded = DKgamedata::ref().getUnitDef_editor(1002);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(unloaded, nullptr);
    // 30 frames at 60 per second with two strikes.
    EXPECT_FLOAT_EQ(loaded->atkInterval, 0.25f);
    // "walk" in slot 7 shows that the fallbacks were applied; the default table has "none" there.
    EXPECT_EQ(std::string(loaded->animTable[7]), "walk");
    EXPECT_EQ(std::string(unloaded->animTable[3]), "none");  // the default table
}

TEST_F(DKanimMgrTest, InitPreloadsSheetsArmaturesAndDeathAnimationsAndChecksTowers)
{
    const eng::Size page{16, 16};
    // The frame boom9_0001 lies in a sheet of another name, so the animation boom9 can only be
    // built once that sheet has been loaded.
    test::writeSheet(assets, "bullet/boom_sheet", page,
                     {{{"boom9_0001.png", {0, 0, 8, 8}, false, {}, {8, 8}}, kRed}});
    test::writeSheet(assets, "bullet/hit1", page,
                     {{{"hit1_0001.png", {0, 0, 8, 8}, false, {}, {8, 8}}, kRed},
                      {{"hit1_0002.png", {8, 0, 8, 8}, false, {}, {8, 8}}, kRed}});
    test::writeSheet(assets, "ui/unit_icon", page,
                     {{{"icon_zom1.png", {0, 0, 8, 8}, false, {}, {8, 8}}, kRed}});
    assets.png("bullet/zboom1_0001.png");

    // Three kinds of death animation: zboom1 from a loose picture, ghost without any frame and
    // boom9 from a sheet.
    assets.table("unit", test::unitTable()
                             .add({{"id", "1001"}, {"deadani", "zboom1"}})
                             .add({{"id", "1002"}, {"deadani", "ghost"}})
                             .add({{"id", "1003"}, {"deadani", "boom9"}}));
    assets.table("bullets", test::bulletTable().add({{"id", "1"}, {"deadAni", "hit1"}}));
    // gun1 has all five facings, gun2 lacks "se" and gun4 has no armature at all. bar_one has none
    // either but is expected to stay silent.
    assets.table("tower", test::towerTable()
                              .add({{"id", "101"}, {"filename", "gun1"}})
                              .add({{"id", "201"}, {"filename", "gun2"}})
                              .add({{"id", "301"}, {"filename", "bar_one"}})
                              .add({{"id", "401"}, {"filename", "gun4"}}));

    // Makes a figure with one movement of 10 frames for each name. None of them has a strike, as
    // only the names matter here.
    const auto facings = [](std::vector<const char*> names) {
        std::vector<eng::ArmatureMovementDescription> moves;
        for (const char* name : names) {
            moves.push_back(movement(name, 10));
        }
        return figure(moves);
    };
    assets.armature("towerccs", "gun1", facings({"n", "ne", "e", "se", "s"}));
    assets.armature("towerccs", "gun2", facings({"n", "ne", "e", "s"}));
    assets.armature("towerccs", "turret", facings({"turret"}));
    assets.armature("unitccs", "unit_zom_adam", walkAndAttack());
    assets.armature("eff_flash", "muzzleflash", facings({"null"}));
    assets.armature("ui", "rw_rallypoint", facings({"loop", "flash"}));
    assets.armature("bullet", "rwbullets", facings({"bullet1_p"}));
    // Has to follow all the assets: the preload runs once, when the manager is created, and files
    // written later would be missed.
    start();

    // The barracks armature is not a gun and is not checked; "bar1" and
    // "_sp_sat1" are simply absent from this pack.
    EXPECT_EQ(preloadBoxes, (Boxes{"Error: TOWER Basic Animation not Found:(se) in file: (gun2)",
                                   "CCAnimationData not Found: gun4",
                                   "DKanimMgr::AniFormCacheWithList - zBoomAni not Found: ghost"}));

    // The stock zombie and the turret body are forced to premultiplied blending, the rest not.
    const struct {
        const char* name;
        eng::BlendFactor src;
    } loaded[] = {
        {"unit_zom_adam", eng::BlendFactor::One},    {"turret", eng::BlendFactor::One},
        {"gun1", eng::BlendFactor::SrcAlpha},        {"gun2", eng::BlendFactor::SrcAlpha},
        {"muzzleflash", eng::BlendFactor::SrcAlpha}, {"rw_rallypoint", eng::BlendFactor::SrcAlpha},
        {"rwbullets", eng::BlendFactor::SrcAlpha},
    };
    for (const auto& armature : loaded) {
        // Asks the cache directly, because getArmature would load whatever the preload had left
        // out.
        const eng::ArmatureData* data = cache->getArmatureData(armature.name);
        ASSERT_NE(data, nullptr) << armature.name;
        EXPECT_EQ(data->getMovements()[0].timelines[0].keys[0].blend.src, armature.src)
            << armature.name;
    }
    EXPECT_NE(cachedFrame("icon_zom1.png"), nullptr);

    eng::AnimationCache& animations = *eng::AnimationCache::get();
    ASSERT_NE(animations.getAnimation("zboom1"), nullptr);
    // Death animations of units run at 14 pictures a second; the bullet's "hit1" below runs at 26.
    EXPECT_FLOAT_EQ(animations.getAnimation("zboom1")->getDelayPerUnit(), 1.0f / 14);
    ASSERT_NE(animations.getAnimation("boom9"), nullptr);  // frames from a preloaded sheet
    ASSERT_NE(animations.getAnimation("hit1"), nullptr);
    EXPECT_EQ(animations.getAnimation("hit1")->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(animations.getAnimation("hit1")->getDelayPerUnit(), 1.0f / 26);
}
