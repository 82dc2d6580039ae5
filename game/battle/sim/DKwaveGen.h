#pragma once

#include "engine/scene/node.h"
#include "game/shell/sReport.h"

/// A player of the stage's waves. It reports to its owner when a wave's
/// spawns are all out (own tag -1) and for wave events (own tag = event code).
class DKwaveGen : public eng::Node {
public:
    /// Tag a generator carries while reporting the end of its wave.
    static constexpr int kWaveCompTag = -1;

    /// Called (with the generator tagged by the unit id) when a zombie the
    /// player has not met appears.
    virtual void setNewZombieReport(const sReport& report) = 0;
    virtual bool isWaveOn() const = 0;
    virtual int getNumofWave() const = 0;
    /// Stops the wave in play and forgets it.
    virtual void reset() = 0;
    /// Starts wave `index` when it has a spawn; its duration in seconds (0
    /// also for a wave whose spawns all come at its start). `isWaveOn()`
    /// tells whether it started.
    virtual float startWave(int index) = 0;
    /// Reports the end of the wave to the owner.
    virtual void reportSingleWaveComp();

    void setReport(const sReport& owner) { report = owner; }

protected:
    sReport report;
};
