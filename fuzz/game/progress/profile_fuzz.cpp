// A profile file can hold anything its key lets someone write, and a cloud
// restore hands us bytes from a service. Every plaintext, framed the way the
// writer frames it, must either be refused or come out as a profile the game
// can use, and such a profile must survive being saved and read again as is.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "rotwatch_settings.h"

#include "engine/backends/headless/headless_platform.h"
#include "engine/files/file_utils.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkCrypto.h"
#include "game/data/dkTableWriter.h"
#include "game/data/dkUserFile.h"
#include "game/progress/dkEquipRules.h"
#include "game/progress/dkProfileFile.h"
#include "game/progress/sProfileRecord.h"

namespace {

// Builds the surroundings the game data needs: table archives in a temporary folder, file access
// rooted there, and a headless platform. The order in the constructor matters: archives first,
// then FileUtils, and DKgamedata::ref() last, once both are in place.
struct World {
    World()
    {
        const std::string root =
            (std::filesystem::temp_directory_path() / "rotwatch_profile_fuzz").string() + "/";
        std::filesystem::create_directories(root + "dat");
        dkWriteTableArchive(root + "dat/item.zip",
                            dkMakeTableText({"id", "spawnId", "stackable", "upgrade_from", "price",
                                             "name"},
                                            {{"1010", "9010", "0", "0", "5", "a"},
                                             {"1101", "9110", "1", "0", "5", "b"},
                                             {"2011", "1", "0", "0", "5", "c"},
                                             {"2021", "1", "3", "0", "5", "d"},
                                             {"3031", "1", "0", "1", "5", "e"},
                                             {"3032", "1", "0", "3031", "5", "f"},
                                             {"4011", "9101", "0", "0", "5", "g"},
                                             {"5011", "9501", "0", "1", "5", "h"},
                                             {"6011", "1", "3", "0", "5", "i"},
                                             {"7001", "0", "0", "0", "5", "j"},
                                             {"8001", "0", "0", "1", "5", "k"}}));
        dkWriteTableArchive(root + "dat/unit.zip",
                            dkMakeTableText({"name", "id", "hp", "spd", "filename", "spawner"},
                                            {{"z", "1001", "5", "5", "z1", "0"},
                                             {"z", "1002", "5", "5", "z2", "0"}}));
        files = std::make_unique<eng::FileUtils>(root, root);
        platform.setEchoMessageBoxes(false);
        DKgamedata::ref();
    }

    eng::headless::HeadlessPlatform platform;
    // Held by pointer so that it can be created in the constructor body, after the folder and
    // archives exist.
    std::unique_ptr<eng::FileUtils> files;
};

// Aborts instead of using assert, so the checks still work in builds that define NDEBUG.
void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

// States the limits a loaded profile has to keep, whatever the text said. A failed limit aborts
// the process, which the fuzzer records as a crash.
void checkUsable(const sProfileRecord& p)
{
    check(p.slots.size() >= kStartSlotCount && p.slots.size() <= kMaxSlotCount);
    check(p.usedTowers.size() == 4);
    for (const int level : p.usedTowers) {
        check(level >= 0 && level <= 5);
    }
    check(p.volEff >= 0.0f && p.volEff <= 1.0f && p.volBgm >= 0.0f && p.volBgm <= 1.0f);
    check(p.zcoin >= 0 && p.zstar >= 0 && p.zstarFree >= 0);
    check(p.tipIndex >= -1 && p.tipIndex <= 14);
    // Passes only if the terminating zero lies inside the array, leaving at most sizeof - 1
    // characters.
    check(std::string_view(p.name).size() < sizeof p.name);
    // `points` must aim at this record's own counter; a pointer carried over from another record
    // would fail here.
    check(p.upgrades.points == &p.zstarFree && p.upgrades.states.size() == 20);
    for (const auto& [id, count] : p.items) {
        check(count >= 1);
    }
    for (const auto& [mapId, stars] : p.clearData) {
        // Three decimal digits, each from 0 to 3: 123 passes, while 140 fails because 140 / 10 %
        // 10 is 4. The bound of 333 is what limits the hundreds digit.
        check(stars >= 0 && stars <= 333 && stars % 10 <= 3 && stars / 10 % 10 <= 3);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static World world;
    world.platform.clearMessageBoxes();

    const std::string_view plaintext(reinterpret_cast<const char*>(data), size);
    dkIv iv{};
    // A fixed IV makes the same input give the same file on each run, so a failure can be
    // replayed.
    iv.fill(7);
    const auto file = dkEncodeUserFile(plaintext, rotwatch::settings::kUserFileKey, iv);
    if (!file) {
        return 0;
    }
    const auto text = dkDecodeUserFile(*file, rotwatch::settings::kUserFileKey);
    if (!text) {
        return 0;  // a zero byte inside: the checksum no longer matches
    }
    sProfileRecord profile;
    profile.init(1);
    if (!dkReadProfileText(*text, profile)) {
        return 0;
    }
    checkUsable(profile);

    // A normalised profile is a fixed point: saving and reading it changes nothing.
    const std::string saved = dkProfileText(profile);
    // A fresh record, so a field lost in saving cannot be hidden by a value left from the first
    // read.
    sProfileRecord again;
    again.init(1);
    check(dkReadProfileText(saved, again));
    // Compares the saved texts, so only what dkProfileText writes takes part in the test.
    check(dkProfileText(again) == saved);
    return 0;
}
