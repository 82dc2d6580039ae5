#pragma once

#include <functional>
#include <map>
#include <set>

#include "engine/math/vec2.h"
#include "game/battle/sim/DKwaveGen.h"

class zWavedef;
struct zHordedefEx;

/// Plays the stage's wave data: every 0.2 s it spawns each due zombie of each
/// horde onto its route and reports the wave's events.
class DKwaveParser : public DKwaveGen {
public:
    /// Interval of the spawn check, in seconds.
    static constexpr float kTick = 0.2f;
    /// Wave times are in ticks of 1/25 s.
    static constexpr float kTicksPerSecond = 25.0f;
    /// Unit ids from here on are wave events, not zombies.
    static constexpr int kFirstEvent = 20000;

    /// Spawns one zombie: unit id, the position argument (lateness in ticks,
    /// lane) and the route. Replaces the unit pool when set (tests).
    using SpawnHook = std::function<void(int unitId, eng::Vec2 pos, int routeId)>;

    [[nodiscard]] static DKwaveParser* create(const sReport& owner);

    bool init(const sReport& owner);

    // DKwaveGen
    void setNewZombieReport(const sReport& report) override;
    bool isWaveOn() const override { return waveOn; }
    int getNumofWave() const override;
    void reset() override;
    float startWave(int index) override;

    void onTimer(float dt);
    /// Spawns what of `horde` is due by tick `t`; true when the horde is exhausted.
    bool spawnhorde(zHordedefEx* horde, float t, int& cursor);

    void setSpawnHook(SpawnHook hook) { spawnHook = std::move(hook); }
    float getElapsed() const { return elapsed; }
    float getDuration() const { return duration; }
    const zWavedef* getCurrentWave() const { return wave; }

protected:
    DKwaveParser() = default;

private:
    using eng::Node::init;

    void spawnZombie(int unitId, eng::Vec2 pos, int routeId);

    sReport newZombieReport;
    float elapsed = 0;
    float duration = 0;
    std::map<int, int> cursors;
    zWavedef* wave = nullptr;  // in the game data's wave list
    bool waveOn = false;
    /// Moves on at every reset and start, so a spawn loop notices that a
    /// report replaced the wave under it.
    unsigned generation = 0;
    /// Route ids of the stage's data that no map has, reported once each.
    std::set<int> badRoutes;
    SpawnHook spawnHook;
};
