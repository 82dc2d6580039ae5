/*
 * Checks the sound manager by reading back the calls it makes on a recording audio backend. The
 * fixture writes small unit and bullet tables, starts the app on them and resets the singletons,
 * so the first DKsndMgr::ref() in a test builds a manager from those tables. Building it logs a
 * run of preloads, which is why several tests clear the log before the calls they measure. The
 * last test runs with no audio backend at all.
 */
#include "game/shell/DKsndMgr.h"

#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_audio.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/platform/random48.h"
#include "game/data/DKgamedata.h"
#include "game/progress/DKplayerdata.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"

namespace {

using Op = eng::headless::HeadlessAudio::Op;
using Paths = std::vector<std::string>;

// Two units sharing a voice and two bullets sharing a fire sound, so the
// preloads show whether repeats are dropped.
class DKsndMgrTest : public ::testing::Test {
protected:
    // The tables must be on disk before the app starts on their folder, and the reset comes last
    // so that no manager built from other data survives. The audio member already exists when this
    // body runs, so it hears the preloads.
    DKsndMgrTest()
    {
        test::unitTable()
            .add({{"id", "1001"}, {"showupsnd", "moan"}, {"deadsnd", "zdead"}})
            .add({{"id", "1002"}, {"showupsnd", "moan"}, {"deadsnd", "splat"}})
            .add({{"id", "1003"}, {"showupsnd", "zdead"}, {"deadsnd", "splat"}})
            .writeTo(assets, "unit");
        test::bulletTable()
            .add({{"id", "1"}, {"FireSnd", "gun_fire"}})
            .add({{"id", "2"}, {"FireSnd", "gun_fire"}})
            .add({{"id", "3"}, {"FireSnd", "molo_throw"}})
            .writeTo(assets, "bullets");
        app = std::make_unique<test::HeadlessApp>(eng::Size{1280, 720}, assets.root());
        app->platform().setEchoMessageBoxes(false);
        resetSingletons();
    }
    // A destructor's body runs before the members go, so the singletons are dropped while the app
    // and the audio are still there.
    ~DKsndMgrTest() override { resetSingletons(); }

    static void resetSingletons()
    {
        test::resetGameSingletons();
    }

    // Declared first and so destroyed last, after the app that reads from it.
    test::DataAssets assets;
    std::unique_ptr<test::HeadlessApp> app;
    eng::headless::HeadlessAudio audio;
};

}  // namespace

TEST_F(DKsndMgrTest, CreationPreloadsEffectsThenEachVoiceAndFireSoundOnce)
{
    DKsndMgr& snd = DKsndMgr::ref();
    const Paths preloads = audio.pathsOf(Op::PreloadEffect);
    // The fixed effects number 32. The six voice entries hold three distinct names, zdead being
    // both a show-up and a death voice, and the three bullets hold two fire sounds.
    ASSERT_EQ(preloads.size(), 32u + 3u + 2u);
    EXPECT_EQ(preloads[0], "snd_ios/click_.mp3");
    EXPECT_EQ(preloads[17], "snd_ios/pow_on.mp3");
    EXPECT_EQ(preloads[31], "snd_ios/niceshot.mp3");
    // Show-up voices first, then death voices, each distinct text once.
    EXPECT_EQ(Paths(preloads.begin() + 32, preloads.end()),
              (Paths{"snd_ios/moan.mp3", "snd_ios/zdead.mp3", "snd_ios/splat.mp3",
                     "snd_ios/gun_fire.mp3", "snd_ios/molo_throw.mp3"}));

    // Effect numbers follow the preload order, so 17 plays the path seen at preloads[17].
    snd.playEffect(17);
    EXPECT_EQ(audio.pathsOf(Op::PlayEffect), Paths{"snd_ios/pow_on.mp3"});
    // Nothing had to be loaded at play time, which is the point of preloading.
    EXPECT_TRUE(audio.getLoadsOnPlay().empty());
    const eng::EffectParams& params = audio.getCalls().back().params;
    EXPECT_FALSE(params.loop);
    EXPECT_EQ(params.pitch, 1.0f);
    EXPECT_EQ(params.pan, 0.0f);
    EXPECT_EQ(params.gain, 1.0f);
}

TEST_F(DKsndMgrTest, EmptyPathsAndIndexesOutsideTheTableAreSilent)
{
    DKsndMgr& snd = DKsndMgr::ref();
    // Drops the preloads logged by the creation above, so the empty check covers just the calls
    // below.
    audio.clearCalls();
    snd.playSnd("");
    snd.playEffect(-1);
    // Valid numbers run from 0 to 31, so 32 is the first one past the end. No temporary sound is
    // loaded yet, so 0 is out of range for playTemp as well.
    snd.playEffect(32);
    snd.playTemp(0);
    EXPECT_TRUE(audio.getCalls().empty());

    // Shows that the recorder does hear a valid path, so the silence above means something.
    snd.playSnd("snd_ios/shop_slide.mp3");
    EXPECT_EQ(audio.pathsOf(Op::PlayEffect), Paths{"snd_ios/shop_slide.mp3"});
}

TEST_F(DKsndMgrTest, MusicStartsOncePerTrackAtTheProfilesVolume)
{
    DKplayerdata::ref().volBgm = 0.25f;
    DKsndMgr& snd = DKsndMgr::ref();
    audio.clearCalls();

    snd.playBGM(3);
    snd.playBGM(3);
    // All four calls, stop, preload, volume and play, come from the first request. The second
    // finds track 3 already current and adds none.
    ASSERT_EQ(audio.getCalls().size(), 4u);
    EXPECT_EQ(audio.getCalls()[0].op, Op::StopMusic);
    EXPECT_TRUE(audio.getCalls()[0].flag);
    EXPECT_EQ(audio.getCalls()[1].op, Op::PreloadMusic);
    EXPECT_EQ(audio.getCalls()[1].path, "bgm/cemetery.mp3");
    EXPECT_EQ(audio.getCalls()[2].op, Op::SetMusicVolume);
    EXPECT_EQ(audio.getCalls()[2].value, 0.25f);
    EXPECT_EQ(audio.getMusicPath(), "bgm/cemetery.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.isMusicLooping());

    // An unknown track plays the title and becomes track 0, after which the
    // title is not restarted.
    snd.playBGM(9);
    EXPECT_EQ(snd.getCurrentTrack(), 0);
    EXPECT_EQ(audio.getMusicPath(), "bgm/title.mp3");
    snd.playBGM(0);
    EXPECT_EQ(audio.pathsOf(Op::PlayMusic), (Paths{"bgm/cemetery.mp3", "bgm/title.mp3"}));
}

TEST_F(DKsndMgrTest, TemporarySoundsAreNumberedFromZeroAndUnloadedInListOrder)
{
    DKsndMgr& snd = DKsndMgr::ref();
    // Takes a bare name and adds the folder and the extension itself, unlike playSnd, which wants
    // the whole path. The return value is the number to pass to playTemp.
    EXPECT_EQ(snd.preloadTemp("shop_slide"), 0);
    EXPECT_EQ(snd.preloadTemp("shop_buy"), 1);
    EXPECT_TRUE(audio.isEffectLoaded("snd_ios/shop_buy.mp3"));
    snd.playTemp(1);
    EXPECT_EQ(audio.pathsOf(Op::PlayEffect), Paths{"snd_ios/shop_buy.mp3"});

    snd.unloadAllTemp();
    EXPECT_EQ(audio.pathsOf(Op::UnloadEffect),
              (Paths{"snd_ios/shop_slide.mp3", "snd_ios/shop_buy.mp3"}));
    // Numbering starts over after the unload, so 1 stays out of range until a second sound is
    // loaded.
    EXPECT_EQ(snd.preloadTemp("shop_slide"), 0);
    audio.clearCalls();
    snd.playTemp(1);
    EXPECT_TRUE(audio.getCalls().empty());
}

TEST_F(DKsndMgrTest, VoicesPickANumberInTheHalfOpenRange)
{
    DKsndMgr& snd = DKsndMgr::ref();
    // A fixed seed gives the same 40 picks in each run, so the check that both voices turn up
    // cannot fail by chance.
    eng::Random48::seed(7);
    audio.clearCalls();
    for (int i = 0; i < 40; ++i) {
        // The number is appended to the name and the upper bound is left out: 1 and 2 give p1_11
        // and p1_12, and never p1_13.
        snd.playVoice("p1_1", 1, 3);
    }
    const Paths played = audio.pathsOf(Op::PlayEffect);
    EXPECT_EQ(std::set<std::string>(played.begin(), played.end()),
              (std::set<std::string>{"snd_ios/p1_11.mp3", "snd_ios/p1_12.mp3"}));
    // Those voices are fixed effects, so they were ready before the first play.
    EXPECT_TRUE(audio.getLoadsOnPlay().empty());

    audio.clearCalls();
    // From 2 up to but not including 2 leaves nothing to pick.
    snd.playVoice("p1_1", 2, 2);
    snd.playVoice("", 0, 2);
    EXPECT_TRUE(audio.getCalls().empty());
}

TEST(DKsndMgrWithoutAudio, EveryCallIsSilent)
{
    test::HeadlessApp app;
    app.platform().setEchoMessageBoxes(false);
    DKsndMgr& snd = DKsndMgr::ref();
    snd.playEffect(0);
    snd.playBGM(2);
    // Bookkeeping goes on without a backend: the track is remembered and temporary sounds still
    // get numbers.
    EXPECT_EQ(snd.getCurrentTrack(), 2);
    EXPECT_EQ(snd.preloadTemp("x"), 0);
    snd.unloadAllTemp();
    // This test has no fixture to clean up after it, so it drops the manager itself, while the app
    // is still alive.
    test::resetGameSingletons();
}
