/*
 * Checks the audio engine that makes no sound but keeps state and a record of calls for other
 * tests to inspect. Constructing one makes it the engine returned by AudioEngine::get, and
 * destroying it clears that again, so each test here builds its own in a local scope.
 */
#include "engine/backends/headless/headless_audio.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using eng::AudioEngine;
using Op = eng::headless::HeadlessAudio::Op;

TEST(HeadlessAudio, IsTheLiveEngineWhileItExists)
{
    EXPECT_EQ(AudioEngine::get(), nullptr);
    {
        eng::headless::HeadlessAudio audio;
        EXPECT_EQ(AudioEngine::get(), &audio);
    }
    EXPECT_EQ(AudioEngine::get(), nullptr);
}

TEST(HeadlessAudio, VolumesAreClampedToTheUnitRange)
{
    eng::headless::HeadlessAudio audio;
    const struct {
        float given;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {-0.2f, 0.0f}, {1.7f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        audio.setMusicVolume(c.given);
        audio.setEffectsVolume(c.given);
        EXPECT_EQ(audio.getMusicVolume(), c.kept) << c.given;
        EXPECT_EQ(audio.getEffectsVolume(), c.kept) << c.given;
    }
}

TEST(HeadlessAudio, PlayingAnEffectThatWasNotPreloadedIsRecordedAsALoadOnPlay)
{
    eng::headless::HeadlessAudio audio;
    audio.preloadEffect("snd_ios/a.mp3");
    EXPECT_GE(audio.playEffect("snd_ios/a.mp3", {}), 0);
    EXPECT_GE(audio.playEffect("snd_ios/b.mp3", {}), 0);
    EXPECT_EQ(audio.playEffect("", {}), -1);
    // Just b is listed, because a was loaded beforehand. Playing b also loads it, which is why it
    // still counts as loaded below.
    EXPECT_EQ(audio.getLoadsOnPlay(), std::vector<std::string>{"snd_ios/b.mp3"});

    audio.unloadEffect("snd_ios/a.mp3");
    EXPECT_FALSE(audio.isEffectLoaded("snd_ios/a.mp3"));
    EXPECT_TRUE(audio.isEffectLoaded("snd_ios/b.mp3"));
    // Unloading drops the sound but not the history, so the earlier play is still counted.
    EXPECT_EQ(audio.countOf(Op::PlayEffect, "snd_ios/a.mp3"), 1u);
}

TEST(HeadlessAudio, StoppingWithReleaseClosesTheTrack)
{
    eng::headless::HeadlessAudio audio;
    audio.preloadMusic("bgm/title.mp3");
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("bgm/title.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.isMusicLooping());

    audio.stopMusic(false);
    EXPECT_FALSE(audio.isMusicPlaying());
    // A plain stop keeps the track open under its path; stopping with release clears the path too.
    EXPECT_EQ(audio.getMusicPath(), "bgm/title.mp3");
    audio.stopMusic(true);
    EXPECT_EQ(audio.getMusicPath(), "");
}
