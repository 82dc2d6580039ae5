/*
 * Plays one wave of the stage data at a time. `startWave` sets up a cursor per route and the
 * timer; each tick `onTimer` advances the wave's clock and lets `spawnhorde` hand out what is due,
 * zombies to the unit pool and events to the owner. When every horde is exhausted the timer stops
 * and the end is reported. Reports may call back into `reset` or `startWave`, so the loops compare
 * `generation` after each one and leave when it has changed.
 */
#include "game/battle/sim/DKwaveParser.h"

#include <set>

#include "engine/core/ref_ptr.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKnodeUnit.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkDataError.h"
#include "game/data/dkFormat.h"
#include "game/data/zStageWave.h"
#include "game/progress/DKplayerdata.h"

namespace {

bool isMapRoute(int routeId)
{
    return routeId >= 0 && routeId < MAX_ROUTES;
}

}  // namespace

DKwaveParser* DKwaveParser::create(const sReport& owner)
{
    return eng::createAutoreleased(new DKwaveParser, [&](DKwaveParser& p) { return p.init(owner); });
}

bool DKwaveParser::init(const sReport& owner)
{
    if (!eng::Node::init()) {
        return false;
    }
    report = owner;
    return true;
}

void DKwaveParser::setNewZombieReport(const sReport& r)
{
    newZombieReport = r;
}

int DKwaveParser::getNumofWave() const
{
    return DKgamedata::ref().getStageWave().getNumOfWave();
}

void DKwaveParser::reset()
{
    unschedule(&DKwaveParser::onTimer);
    ++generation;
    wave = nullptr;
    elapsed = 0;
    duration = 0;
    cursors.clear();
    // `startWave` leaves this list alone, so a bad route used by several waves is reported once
    // until the next reset.
    badRoutes.clear();
    waveOn = false;
}

float DKwaveParser::startWave(int index)
{
    zStageWave& data = DKgamedata::ref().getStageWave();
    // Counted even when the start fails below, because `wave` is replaced either way.
    ++generation;
    wave = data.getWave(index);
    if (!wave) {
        return 0;
    }
    cursors.clear();
    for (const zHordedefEx& horde : wave->hordes) {
        // Cursors are keyed by route id, so a wave should have one horde per route; `emplace`
        // refuses a second, which is reported.
        if (!cursors.emplace(horde.routeId, 0).second) {
            dkDataError(dkFormat("DKwaveParser::startWave - SAME routeID:%i", horde.routeId));
        }
        // A route no map has: its zombies would stand parked off the routes
        // for the rest of the battle, so they are skipped. Said once per stage start.
        if (!isMapRoute(horde.routeId) &&
            badRoutes.insert(horde.routeId).second) {
            std::string path;
            zStageWave::getFilePathAndCheckWavedataFile(DKplayerdata::ref().stageLevel, path);
            dkDataError(path, dkFormat("DKwaveParser::startWave - invalid routeID:%i", horde.routeId));
        }
    }
    if (!wave->hasSpawns()) {
        wave = nullptr;
        return 0;
    }
    elapsed = 0;
    duration = wave->getWaveDuration();
    schedule(&DKwaveParser::onTimer, kTick);
    waveOn = true;
    return duration;
}

void DKwaveParser::onTimer(float dt)
{
    elapsed += dt;
    // Seconds to wave ticks: after two timer calls of 0.2 s, t is 10 and spawns timed up to 10 are
    // due.
    const float t = elapsed * kTicksPerSecond;
    bool exhausted = true;
    // The owner's reports may reset the parser or start another wave (a
    // restart): stop as soon as the wave in hand is no longer the one playing.
    const unsigned playing = generation;
    for (std::size_t i = 0; wave && i < wave->hordes.size(); ++i) {
        zHordedefEx* horde = &wave->hordes[i];
        // An unfinished horde does not end the loop, so the others still get their due spawns in
        // this tick.
        if (!spawnhorde(horde, t, cursors[horde->routeId])) {
            exhausted = false;
        }
        if (generation != playing) {
            return;
        }
    }
    if (!wave || !exhausted) {
        return;
    }
    // Stopped and marked off before the report: the owner may start the next wave from it, and
    // doing this afterwards would switch that wave off.
    unschedule(&DKwaveParser::onTimer);
    waveOn = false;
    reportSingleWaveComp();
}

bool DKwaveParser::spawnhorde(zHordedefEx* horde, float t, int& cursor)
{
    if (!horde || cursor >= horde->horde.getCount()) {
        return true;
    }
    const unsigned playing = generation;
    while (const sSpawndat* spawn = horde->getSpawn(t, cursor)) {
        // Copies: a report may reset the parser and so the data behind `spawn`.
        const sSpawndat due = *spawn;
        const int routeId = horde->routeId;
        const int tag = getTag();
        // Events are sent whatever the route id; only zombies need a real route.
        if (due.unitId >= kFirstEvent) {
            setTag(due.unitId);
            report.call(this);
            setTag(tag);
        } else if (isMapRoute(routeId)) {
            // The report goes out before the zombie is spawned.
            if (due.showupWave != 0) {
                setTag(due.unitId);
                newZombieReport.call(this);
                setTag(tag);
            }
            // The first value is zero or negative: a spawn timed at 8 and handled at t = 10 gives
            // -2, two ticks late.
            spawnZombie(due.unitId, {due.time - t, due.lane}, routeId);
        }
        if (generation != playing) {
            return true;  // `horde` and `cursor` belong to a wave that has gone
        }
    }
    // False even if the last spawn was taken just now. Exhaustion shows at the next tick, so the
    // end of a wave is reported at least one tick after its last spawn.
    return false;
}

void DKwaveParser::spawnZombie(int unitId, eng::Vec2 pos, int routeId)
{
    if (spawnHook) {
        spawnHook(unitId, pos, routeId);
        return;
    }
    DKnodeUnit* pool = DKnodeUnit::current();
    // Without a pool the spawn is lost, not put off.
    if (!pool) {
        return;
    }
    DKunit::sInit init;
    const RWmapNode* map = RWmapNode::current();
    const sRouteEdit* route = map ? map->getRoute(routeId) : nullptr;
    if (route && !route->wayPoints.empty()) {
        // Points into the map's own route, not at a copy. With no route or an empty one the
        // default stays.
        init.wayPoints = &route->wayPoints;
    }
    pool->spawnUnit(unitId, pos, init);
}
