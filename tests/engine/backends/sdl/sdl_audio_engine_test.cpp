#include "engine/backends/sdl/sdl_audio_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/headless_app.h"

namespace {

void put16(std::ofstream& out, std::uint16_t value)
{
    out.put(static_cast<char>(value & 0xff)).put(static_cast<char>(value >> 8));
}

void put32(std::ofstream& out, std::uint32_t value)
{
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

// A quarter second of 16-bit mono silence: the smallest sound the mixer decodes.
void writeWav(const std::string& path)
{
    constexpr std::uint32_t kRate = 22050;
    constexpr std::uint32_t kSamples = kRate / 4;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + kSamples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, kSamples * 2);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        put16(out, 0);
    }
}

// SDL's dummy audio driver: a real device that plays into nothing. Asked for
// here, not left to the test runner's environment, since a machine without
// sound would otherwise run these tests silent.
void useDummyAudioDevice() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

}  // namespace

TEST(SdlAudioEngine, PlaysPreloadedAndOnDemandEffectsAndForgetsUnloadedOnes)
{
    useDummyAudioDevice();
    test::HeadlessApp app;
    const std::string sound = app.writableDir() + "beep.wav";
    writeWav(sound);
    eng::sdl2::SdlAudioEngine audio;
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_EQ(eng::AudioEngine::get(), &audio);

    audio.preloadEffect(sound);
    EXPECT_EQ(audio.getLoadedEffectCount(), 1u);
    EXPECT_GE(audio.playEffect(sound, {.pan = -1.0f, .gain = 0.5f}), 0);
    EXPECT_GE(audio.playEffect(sound, {.loop = true, .pan = NAN}), 0);
    EXPECT_EQ(audio.getLoadedEffectCount(), 1u);

    // A missing file is remembered as silent, so it is not read again on every play.
    EXPECT_EQ(audio.playEffect(app.writableDir() + "missing.wav", {}), -1);
    EXPECT_EQ(audio.playEffect(app.writableDir() + "missing.wav", {}), -1);
    EXPECT_EQ(audio.playEffect("", {}), -1);
    EXPECT_EQ(audio.getLoadedEffectCount(), 3u);

    audio.unloadEffect(sound);
    audio.unloadEffect("never loaded");
    EXPECT_EQ(audio.getLoadedEffectCount(), 2u);
    EXPECT_GE(audio.playEffect(sound, {}), 0);  // decoded again on demand
}

TEST(SdlAudioEngine, VolumesAreClamped)
{
    eng::sdl2::SdlAudioEngine audio;
    const struct {
        float in;
        float out;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        audio.setEffectsVolume(c.in);
        audio.setMusicVolume(c.in);
        EXPECT_EQ(audio.getEffectsVolume(), c.out);
        EXPECT_EQ(audio.getMusicVolume(), c.out);
    }
}

TEST(SdlAudioEngine, MusicThatCannotBeOpenedDoesNotPlay)
{
    useDummyAudioDevice();
    test::HeadlessApp app;
    eng::sdl2::SdlAudioEngine audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.playMusic(app.writableDir() + "missing.ogg", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.stopMusic(true);
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST(SdlAudioEngine, WithoutADeviceItRunsSilentAndKeepsItsState)
{
    // An audio driver that does not exist stands for a machine without sound.
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string restore = previous ? previous : "dummy";
    setenv("SDL_AUDIODRIVER", "rotwatch-no-such-driver", 1);
    test::HeadlessApp app;
    const std::string sound = app.writableDir() + "beep.wav";
    writeWav(sound);
    eng::sdl2::SdlAudioEngine audio;
    EXPECT_FALSE(audio.hasDevice());
    audio.preloadEffect(sound);
    EXPECT_EQ(audio.playEffect(sound, {}), -1);
    audio.setEffectsVolume(0.25f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.25f);
    audio.playMusic("bgm/title.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic(false);
    EXPECT_FALSE(audio.isMusicPlaying());
    setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
}
