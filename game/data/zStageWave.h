#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One spawn of a horde: a zombie (or, from 20000 on, an event code) due at
/// `time` ticks of 1/25 s after the wave starts, `lane` units to the side of
/// the route line.
struct sSpawndat {
    std::int32_t unitId = 0;
    float time = 0;
    float lane = 0;
    /// 0, or the wave index + 1 when this spawn is the first sight of a zombie
    /// the player has not met yet.
    std::int32_t showupWave = 0;
};

/// A timed list of spawns, in file order.
class zHordedef {
public:
    virtual ~zHordedef() = default;

    /// Appends the spawns of "id,time,lane:id,time,lane:..."; an item without
    /// exactly three values ends the list there.
    void parse(const std::string& text);
    void addSpawn(std::int32_t unitId, float time, float lane);
    /// nullptr beyond the last spawn.
    sSpawndat* getDatAt(int i);
    int getCount() const { return static_cast<int>(spawns.size()); }

    std::vector<sSpawndat> spawns;
};

/// A horde on one route.
struct zHordedefEx {
    std::int32_t routeId = 0;
    zHordedef horde;

    /// The spawn at `cursor` when it is due by tick `t` (and moves the cursor
    /// past it), otherwise nullptr.
    sSpawndat* getSpawn(float t, int& cursor);
};

/// One wave: at most one horde per route, in file order.
class zWavedef {
public:
    virtual ~zWavedef() = default;

    /// False (and nothing added) when the wave has a horde for the route already.
    bool parseHorde(std::int32_t routeId, const std::string& text);
    zHordedefEx* addDat(std::int32_t routeId);
    /// The horde of a route; with `create`, a missing one is added.
    zHordedefEx* getDatWithRouteId(std::int32_t routeId, bool create);
    /// nullptr beyond the last horde.
    zHordedefEx* getDat(int i);
    /// Seconds until the last spawn of the slowest horde (its last in file order).
    float getWaveDuration() const;
    /// Whether any horde has a spawn (a zombie or an event), whatever its time.
    bool hasSpawns() const;
    void clear() { hordes.clear(); }

    std::int32_t index = 0;
    std::vector<zHordedefEx> hordes;
};

/// The wave data of the stage being played, with its start gold and the
/// level caps of the tower kinds.
class zStageWave {
public:
    virtual ~zStageWave() = default;

    /// Reads "dat/wavedata<level>.zip"; false (and the defaults) when the file
    /// is missing or unreadable. A line for a wave beyond the header's count is
    /// reported and skipped.
    bool load(int stageLevel);
    void reset();
    zWavedef* addWave();
    void addWave(int count);
    /// nullptr when out of range.
    zWavedef* getWave(int index);
    int getNumOfWave() const { return static_cast<int>(waves.size()); }
    /// Marks the first sight of every zombie not in `encountered` (null: none met).
    void setUnitShowupData(const std::vector<int>* encountered);
    /// The header's stage text followed by "(<bytes of the file>)"; false when
    /// the header has fewer than three columns or the file cannot be read.
    bool getDescFromFile(int stageLevel, std::string& out);
    /// "dat/wavedata<level>.zip" into `pathOut`; true when that file exists.
    static bool getFilePathAndCheckWavedataFile(int stageLevel, std::string& pathOut);

    std::vector<zWavedef> waves;
    std::string desc;
    std::int32_t headerId = 0;
    std::int32_t levelCaps[4] = {5, 5, 5, 5};
    /// Of tower kind 9, the base camp; the stage loader sets it.
    std::int32_t campLevelCap = 1;
    std::int32_t startGold = 500;
};
