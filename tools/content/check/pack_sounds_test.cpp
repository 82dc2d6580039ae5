#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "tools/content/check/pack_files.h"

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
            EXPECT_LT(bytes->size(), 400'000u) << path;
        } else {
            EXPECT_GT(bytes->size(), 200u) << path;
            EXPECT_LT(bytes->size(), 8'000u) << path;
        }
    }
}

}  // namespace

}  // namespace content::check
