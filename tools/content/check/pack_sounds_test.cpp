#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "tools/content/check/mp3_decoder.h"
#include "tools/content/check/pack_files.h"
#include "tools/content/sounds/effect_recipes.h"
#include "tools/content/sounds/loudness.h"
#include "tools/content/sounds/music_tracks.h"

namespace content::check {

namespace {

// The first four bytes of a file are an MPEG audio layer III frame header:
// the 11-bit sync, a real version, layer III, and a usable bit rate and
// sample rate.
bool startsWithMp3Frame(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) {
        return false;
    }
    const int version = (bytes[1] >> 3) & 3;
    const int layer = (bytes[1] >> 1) & 3;
    const int bitrate = bytes[2] >> 4;
    const int rate = (bytes[2] >> 2) & 3;
    return version != 1 && layer == 1 && bitrate != 0 && bitrate != 15 && rate != 3;
}

// Every sound the game plays: the fixed effects by index, everything the
// tables name, the voices and sounds played by name, the mine's tick and
// the six music tracks.
std::set<std::string> soundPaths()
{
    std::set<std::string> paths;
    for (const char* name :
         {"click_",      "click_pow", "error_",        "beep1",         "siren1",     "menu_pop1",
          "menu_pop2",   "pay",       "sell",          "building",      "build_comp", "bar_hit1",
          "bar_hit1a",   "gun_hit1",  "boom1",         "boom2",         "pow_mortar", "pow_on",
          "tower_mount", "gameover",  "stageclear",    "wave_start",    "hit1",       "zom_bite_",
          "mine_drop1",  "p1_11",     "p1_12",         "p2_10",         "p2_11",      "p3_10",
          "p3_11",       "niceshot",  "n_zom_boss_21", "n_zom_boss_22", "shop_slide"}) {
        paths.insert(std::string("snd_ios/") + name + ".mp3");
    }
    const PackTable units = readPackTable("dat/unit.zip");
    for (std::size_t r = 0; r < units.rows.size(); ++r) {
        paths.insert("snd_ios/" + units.cell(r, "showupsnd") + ".mp3");
        paths.insert("snd_ios/" + units.cell(r, "deadsnd") + ".mp3");
    }
    const PackTable bullets = readPackTable("dat/bullets.zip");
    for (std::size_t r = 0; r < bullets.rows.size(); ++r) {
        paths.insert("snd_ios/" + bullets.cell(r, "FireSnd") + ".mp3");
    }
    const PackTable items = readPackTable("dat/item.zip");
    for (std::size_t r = 0; r < items.rows.size(); ++r) {
        if (items.cell(r, "sound") != "0") {
            paths.insert("snd_ios/" + items.cell(r, "sound") + ".mp3");
        }
    }
    for (const char* track :
         {"title", "wellmart", "orangestreet", "cemetery", "amusementpark", "hospital"}) {
        paths.insert(std::string("bgm/") + track + ".mp3");
    }
    paths.insert("snd/tick.mp3");
    paths.insert("boom");
    return paths;
}

using ContentPackSounds = PackTest;

TEST_F(ContentPackSounds, EverySoundExistsAndIsAnMp3Stream)
{
    for (const std::string& path : soundPaths()) {
        const auto bytes = app.files().getFileData(path);
        ASSERT_TRUE(bytes) << path;
        EXPECT_TRUE(startsWithMp3Frame(*bytes)) << path;
        // Effects are short and the music loops are 20-40 s at a low mono bit
        // rate; a size far off either means the synthesiser went wrong.
        if (path.rfind("bgm/", 0) == 0) {
            EXPECT_GT(bytes->size(), 50'000u) << path;
            EXPECT_LT(bytes->size(), 500'000u) << path;
        } else {
            EXPECT_GT(bytes->size(), 200u) << path;
            EXPECT_LT(bytes->size(), 24'000u) << path;
        }
    }
}

bool isMusic(const std::string& path)
{
    return path.rfind("bgm/", 0) == 0;
}

double seconds(const DecodedSound& sound, std::size_t samples)
{
    return static_cast<double>(samples) / static_cast<double>(sound.rate);
}

// Samples before the first one at -40 dBFS, and after the last one.
std::size_t leadingQuiet(const std::vector<float>& samples)
{
    const auto first = std::find_if(samples.begin(), samples.end(),
                                    [](float s) { return std::abs(s) >= 0.01f; });
    return static_cast<std::size_t>(first - samples.begin());
}

std::size_t trailingQuiet(const std::vector<float>& samples)
{
    const auto last = std::find_if(samples.rbegin(), samples.rend(),
                                   [](float s) { return std::abs(s) >= 0.01f; });
    return static_cast<std::size_t>(last - samples.rbegin());
}

class ContentPackDecodedSounds : public PackTest {
protected:
    DecodedSound decoded(const std::string& path)
    {
        const auto bytes = app.files().getFileData(path);
        if (!bytes) {
            ADD_FAILURE() << path << " is missing";
            return {};
        }
        auto sound = decodeMp3(*bytes);
        if (!sound) {
            ADD_FAILURE() << path << " does not decode";
            return {};
        }
        return *sound;
    }
};

TEST_F(ContentPackDecodedSounds, EverySoundStartsAtOnceLastsSensiblyAndNeverClips)
{
    for (const std::string& path : soundPaths()) {
        const DecodedSound sound = decoded(path);
        if (sound.samples.empty()) {
            continue;
        }
        const double length = seconds(sound, sound.samples.size());
        if (isMusic(path)) {
            EXPECT_GT(length, 15.0) << path;
            EXPECT_LT(length, 60.0) << path;
        } else {
            EXPECT_GT(length, 0.02) << path;
            EXPECT_LT(length, 3.0) << path;
        }
        EXPECT_LE(seconds(sound, leadingQuiet(sound.samples)), 0.005) << path;
        // -0.3 dBFS: the mixer adds effects on top of each other and music.
        EXPECT_LT(content::peakLevel(sound.samples), 0.966f) << path;
    }
}

TEST_F(ContentPackDecodedSounds, EffectsShareOneLoudnessGunfireIncluded)
{
    for (const std::string& path : soundPaths()) {
        if (isMusic(path)) {
            continue;
        }
        const DecodedSound sound = decoded(path);
        const double lufs = content::clipLoudness(sound.samples);
        EXPECT_NEAR(lufs, content::kEffectLoudness, 3.0) << path;
    }
}

TEST_F(ContentPackDecodedSounds, MusicLoopsHaveNoGapAndNoClickAtTheSeam)
{
    const std::vector<std::string>& tracks = content::musicTrackNames();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const std::string path = "bgm/" + tracks[i] + ".mp3";
        const DecodedSound sound = decoded(path);
        if (sound.samples.size() < 2) {
            continue;
        }
        // Exactly the composed loop: the encoder's delay and padding are cut.
        const std::size_t loop = content::composeTrack(static_cast<int>(i)).size();
        EXPECT_EQ(sound.samples.size(), loop) << path;
        EXPECT_LE(seconds(sound, leadingQuiet(sound.samples)), 0.005) << path;
        EXPECT_LE(seconds(sound, trailingQuiet(sound.samples)), 0.005) << path;
        // The step from the last sample back to the first is no larger than
        // the steps the music takes anyway.
        std::vector<float> steps;
        for (std::size_t s = 1; s < sound.samples.size(); ++s) {
            steps.push_back(std::abs(sound.samples[s] - sound.samples[s - 1]));
        }
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const float usual = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(sound.samples.front() - sound.samples.back()), usual) << path;
    }
}

TEST_F(ContentPackSounds, NoTwoSoundNamesShareTheSameBytes)
{
    std::map<std::string, std::string> seen;  // bytes -> the first path with them
    for (const std::string& path : soundPaths()) {
        const auto bytes = app.files().getFileData(path);
        ASSERT_TRUE(bytes) << path;
        const auto [it, added] = seen.emplace(std::string(bytes->begin(), bytes->end()), path);
        EXPECT_TRUE(added) << path << " has the same bytes as " << it->second;
    }
}

}  // namespace

}  // namespace content::check
