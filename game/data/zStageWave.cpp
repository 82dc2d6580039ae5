/*
 * Turns a stage's text file into waves, which hold one horde per route line, which in turn hold
 * timed spawns, and answers questions about them. load resets everything, takes the first line as
 * a header that fixes the number of waves, then adds each further line as a horde to the wave it
 * names. setUnitShowupData is a separate pass over the loaded waves, so its marks are lost with
 * the next load. The lookups hand out pointers into vectors, which hold only until the vector
 * behind them grows or is cleared.
 */
#include "game/data/zStageWave.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/files/file_utils.h"
#include "game/data/DKstrParser.h"
#include "game/data/dkDataError.h"

namespace {

constexpr float kTicksPerSecond = 25;
constexpr int kDefaultStartGold = 500;
constexpr int kDefaultLevelCap = 5;

std::string waveFilePath(int stageLevel)
{
    return "dat/wavedata" + std::to_string(stageLevel) + ".zip";
}

}  // namespace

void zHordedef::parse(const std::string& text)
{
    std::vector<std::string> items;
    DKstrParser::splitString(text, ':', items);
    for (const std::string& item : items) {
        std::vector<std::string> values;
        DKstrParser::splitString(item, ',', values);
        if (values.size() != 3) {
            // The spawns before the malformed item stay in the list, and the caller is not told
            // that the rest was dropped.
            return;
        }
        addSpawn(DKstrParser::toInt(values[0]), DKstrParser::toFloat(values[1]),
                 DKstrParser::toFloat(values[2]));
    }
}

void zHordedef::addSpawn(std::int32_t unitId, float time, float lane)
{
    spawns.push_back(sSpawndat{unitId, time, lane, 0});
}

// The nullptr past the end is what stops getSpawn once its cursor has run through the horde.
sSpawndat* zHordedef::getDatAt(int i)
{
    return i >= 0 && i < getCount() ? &spawns[static_cast<std::size_t>(i)] : nullptr;
}

// Hands out at most one spawn a call, so a caller repeats it until nullptr to collect all that are
// due at t. Only the spawn at the cursor is looked at: with times 50 and 25 in file order, the
// second waits until tick 50.
sSpawndat* zHordedefEx::getSpawn(float t, int& cursor)
{
    sSpawndat* spawn = horde.getDatAt(cursor);
    if (!spawn || spawn->time > t) {
        return nullptr;
    }
    ++cursor;
    return spawn;
}

bool zWavedef::parseHorde(std::int32_t routeId, const std::string& text)
{
    if (getDatWithRouteId(routeId, false)) {
        return false;
    }
    addDat(routeId)->horde.parse(text);
    return true;
}

// Does not look for an existing horde of the route; parseHorde and getDatWithRouteId do that
// before they call it.
zHordedefEx* zWavedef::addDat(std::int32_t routeId)
{
    hordes.push_back(zHordedefEx{routeId, {}});
    return &hordes.back();
}

zHordedefEx* zWavedef::getDatWithRouteId(std::int32_t routeId, bool create)
{
    for (zHordedefEx& horde : hordes) {
        if (horde.routeId == routeId) {
            return &horde;
        }
    }
    return create ? addDat(routeId) : nullptr;
}

zHordedefEx* zWavedef::getDat(int i)
{
    return i >= 0 && i < static_cast<int>(hordes.size()) ? &hordes[static_cast<std::size_t>(i)]
                                                         : nullptr;
}

float zWavedef::getWaveDuration() const
{
    float longest = 0;
    for (const zHordedefEx& horde : hordes) {
        if (!horde.horde.spawns.empty()) {
            // Ticks become seconds here: a last spawn at tick 250 gives 10. A wave without spawns
            // yields 0, just like one whose spawns are all at tick 0; hasSpawns tells the two
            // apart.
            longest = std::max(longest, horde.horde.spawns.back().time / kTicksPerSecond);
        }
    }
    return longest;
}

bool zWavedef::hasSpawns() const
{
    return std::any_of(hordes.begin(), hordes.end(),
                       [](const zHordedefEx& h) { return !h.horde.spawns.empty(); });
}

void zStageWave::reset()
{
    waves.clear();
    desc.clear();
    headerId = 0;
    campLevelCap = 1;
    // campLevelCap above is not among the columns load reads, so whoever sets it must do so after
    // load, which comes through here.
    startGold = kDefaultStartGold;
    std::fill(std::begin(levelCaps), std::end(levelCaps), kDefaultLevelCap);
}

zWavedef* zStageWave::addWave()
{
    zWavedef& wave = waves.emplace_back();
    wave.index = static_cast<std::int32_t>(waves.size()) - 1;
    return &wave;
}

void zStageWave::addWave(int count)
{
    for (int i = 0; i < count; ++i) {
        addWave();
    }
}

zWavedef* zStageWave::getWave(int index)
{
    return index >= 0 && index < getNumOfWave() ? &waves[static_cast<std::size_t>(index)] : nullptr;
}

bool zStageWave::load(int stageLevel)
{
    reset();
    std::string path;
    if (!getFilePathAndCheckWavedataFile(stageLevel, path)) {
        return false;
    }
    DKstrParser lines;
    if (!lines.parseFromFile(path, '\n', true)) {
        return false;
    }
    for (int i = 0; i < lines.getCount(); ++i) {
        DKstrParser cells;
        cells.parse(lines.getStrAt(i), '/', false);
        if (i == 0) {
            headerId = cells.getIntAt(0, 0);
            // A corrupt count must not make the game build millions of waves;
            // no stage has more than a few dozen.
            addWave(std::clamp(cells.getIntAt(1, 0), 0, 999));
            desc = cells.getStrAt(2) ? cells.getStrAt(2) : "";
            startGold = cells.getIntAt(3, kDefaultStartGold);
            for (int kind = 0; kind < 4; ++kind) {
                levelCaps[kind] = cells.getIntAt(4 + kind, kDefaultLevelCap);
            }
            continue;
        }
        // The fallback -1 is out of range for getWave, so a line that ends up with it is reported
        // instead of landing in wave 0.
        zWavedef* wave = getWave(cells.getIntAt(0, -1));
        if (!wave) {
            dkDataError(path, "zStagewave::load - invalid waveIndex");
            continue;
        }
        const char* spawns = cells.getStrAt(2);
        // The first line for a wave and route wins: parseHorde refuses a later one, and its spawns
        // are not added.
        wave->parseHorde(cells.getIntAt(1, 0), spawns ? spawns : "");
    }
    return true;
}

void zStageWave::setUnitShowupData(const std::vector<int>* encountered)
{
    const std::set<int> met =
        encountered ? std::set<int>(encountered->begin(), encountered->end()) : std::set<int>{};
    struct FirstSight {
        int wave;
        sSpawndat* spawn;
    };
    // The entries point into the spawn vectors, which must not grow while this map is in use.
    // Waves are visited in ascending order, so an id's entry keeps the earliest wave it appears
    // in.
    std::map<int, FirstSight> first;
    for (std::size_t w = 0; w < waves.size(); ++w) {
        const int wave = static_cast<int>(w);
        for (zHordedefEx& horde : waves[w].hordes) {
            for (sSpawndat& spawn : horde.horde.spawns) {
                if (met.count(spawn.unitId)) {
                    continue;
                }
                const auto found = first.find(spawn.unitId);
                if (found == first.end()) {
                    first.emplace(spawn.unitId, FirstSight{wave, &spawn});
                    spawn.showupWave = wave + 1;
                } else if (found->second.wave == wave && spawn.time < found->second.spawn->time) {
                    spawn.showupWave = wave + 1;
                    found->second.spawn = &spawn;
                }
            }
        }
    }
}

// Parses the file afresh into local parsers, so the stage that is currently loaded stays
// untouched.
bool zStageWave::getDescFromFile(int stageLevel, std::string& out)
{
    std::string path;
    if (!getFilePathAndCheckWavedataFile(stageLevel, path)) {
        return false;
    }
    DKstrParser lines;
    if (!lines.parseFromFile(path, '\n', true) || lines.getCount() < 1) {
        return false;
    }
    DKstrParser header;
    header.parse(lines.getStrAt(0), '/', false);
    if (header.getCount() < 3) {
        return false;
    }
    // A text of "Desert" in a file of 5120 bytes gives "Desert(5120)".
    out = std::string(header.getStrAt(2)) + "(" + std::to_string(lines.getDataSize()) + ")";
    return true;
}

bool zStageWave::getFilePathAndCheckWavedataFile(int stageLevel, std::string& pathOut)
{
    pathOut = waveFilePath(stageLevel);
    const eng::FileUtils* files = eng::FileUtils::get();
    // pathOut is filled in even when the result is false, which lets a caller name the file it did
    // not find.
    return files && files->isFileExist(pathOut);
}
