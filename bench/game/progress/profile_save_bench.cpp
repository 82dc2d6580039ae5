// Saving happens whenever a window closes, so it must not be felt: a full
// profile (every item owned, every stage cleared) saved with the temp file's
// fsync, and read back, as the title menu does.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/files/file_utils.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "game/progress/DKplayerdata.h"
#include "game/progress/dkStageOrder.h"

namespace {

// Ids in every item range, as many as a shipped table holds and then some.
std::vector<int> itemIds()
{
    // Gives 9 * 6 * 5 = 270 distinct ids: base 1000 yields 1011 to 1065, and base 1100 yields 1111
    // to 1165, so neighbouring ranges do not overlap.
    std::vector<int> ids;
    for (const int base : {1000, 1100, 2000, 3000, 4000, 5000, 6000, 7000, 8000}) {
        for (int chain = 1; chain <= 6; ++chain) {
            for (int level = 1; level <= 5; ++level) {
                ids.push_back(base + chain * 10 + level);
            }
        }
    }
    return ids;
}

// Sets up a data directory and a filled player profile for as long as it lives. The tables are
// written first, then the file access and the profile load that follow can use them; the
// destructor undoes this in reverse.
class FullProfile {
public:
    FullProfile()
    {
        // The trailing slash is needed because file names are appended to this string directly.
        m_root = (std::filesystem::temp_directory_path() / "rotwatch_profile_bench").string() + "/";
        std::filesystem::create_directories(m_root + "dat");
        std::vector<std::vector<std::string>> rows;
        for (const int id : itemIds()) {
            // Integer division picks the thousands: 3065 / 1000 is 3, so that row gets "1" in
            // `upgrade_from`.
            const bool chain = id / 1000 == 3 || id / 1000 == 5 || id / 1000 == 8;
            rows.push_back({std::to_string(id), "1", "1", chain ? "1" : "0", "5", "item"});
        }
        dkWriteTableArchive(m_root + "dat/item.zip",
                            dkMakeTableText({"id", "spawnId", "stackable", "upgrade_from",
                                             "price", "name"},
                                            rows));
        std::vector<std::vector<std::string>> units;
        for (int id = 1001; id <= 1120; ++id) {
            units.push_back({"z", std::to_string(id), "5", "5", "z", "0"});
        }
        dkWriteTableArchive(m_root + "dat/unit.zip",
                            dkMakeTableText({"name", "id", "hp", "spd", "filename", "spawner"},
                                            units));
        m_files = std::make_unique<eng::FileUtils>(m_root, m_root);
        m_platform.setEchoMessageBoxes(false);

        DKplayerdata& p = DKplayerdata::ref();
        // Loads before filling, so that the values set below are the ones that get saved.
        p.load(0);
        for (const int id : itemIds()) {
            p.items[id] = 3;
        }
        for (int i = 1; i <= kStageCount; ++i) {
            p.clearData[dkStageMapIdAt(i)] = 333;
        }
        // Changes only the states already present after `load(0)`; it adds none.
        for (auto& [id, state] : p.upgrades.states) {
            state = 1;
        }
        p.slots = {8011, 4011, 3011, 2011, 1011, 1021, 6011, 6021};
        // The same 120 ids as in the unit table written above.
        for (int id = 1001; id <= 1120; ++id) {
            p.metZombies.push_back(id);
        }
        p.cartoons = {1, 2, 3, 4, 5, 6, 7};
        p.medals = {1, 2, 3, 4, 5};
        p.zcoin = 123456;
        p.zstar = 75;
    }
    ~FullProfile()
    {
        // The singletons are reset while the file utilities still exist, and the directory goes
        // last. The error-code overload keeps a failed removal from throwing out of the
        // destructor.
        DKplayerdata::resetForTests();
        DKgamedata::resetForTests();
        m_files.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

private:
    std::string m_root;
    eng::headless::HeadlessPlatform m_platform;
    std::unique_ptr<eng::FileUtils> m_files;
};

void BM_SaveFullProfile(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count, and
    // each call builds a new profile outside the timed loop.
    FullProfile full;
    for (auto _ : state) {
        if (!DKplayerdata::ref().save()) {
            // `SkipWithError` does not leave the loop by itself, so the break is needed.
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveFullProfile)->Unit(benchmark::kMicrosecond);

void BM_LoadFullProfile(benchmark::State& state)
{
    FullProfile full;
    // Writes the file once, untimed, so that the loop has a full profile to read.
    if (!DKplayerdata::ref().save()) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        // A successful return is not enough: 270 items were saved, so fewer than 200 means the
        // profile did not come back and the timing would be of a nearly empty load.
        if (!DKplayerdata::ref().load(0) || DKplayerdata::ref().items.size() < 200) {
            state.SkipWithError("load failed");
            break;
        }
    }
}
BENCHMARK(BM_LoadFullProfile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
