#pragma once

#include <cstdint>

#include "engine/scene/node.h"
#include "game/shell/sReport.h"

class DKuiMain;
class DKwaveGen;

/// Runs the stage's waves for the battle: starts them from the HUD's button
/// (paying the early-start bonus), counts them, keeps the defend clock, and
/// after the last wave reports victory once the field has stayed clear.
class DKwaveMgr : public eng::Node {
public:
    struct sInit {
        sReport report;
        DKuiMain* ui = nullptr;
    };

    /// Countdown before the next wave starts by itself, in seconds.
    static constexpr float kNextWaveWait = 30.0f;
    /// Own tag while reporting victory.
    static constexpr int kStageClearTag = 1;

    [[nodiscard]] static DKwaveMgr* create(const sInit& init);

    bool init(const sInit& init);

    /// The HUD's start button: starts the next wave. True when one started.
    bool onWaveStartBtn(eng::Ref* button);
    bool startWaveAtIndax(int index);
    /// Resumes or pauses the generator and the manager with their timers.
    void enableAllWave(bool on);
    void shutdownWave();
    void stopTimer();
    void reset();

    void onWaveGenReport(eng::Ref* sender);
    void onNewZombieReport(eng::Ref* sender);
    void onWaveEnd();
    void onTimePrint(float dt);
    void onWaitGameEnd(float dt);
    void onStageClear();

    DKwaveGen* getGen() const { return gen; }
    int getCount() const { return count; }
    std::uint32_t getStartMs() const { return startMs; }
    /// Replaces the HUD (tests, or a HUD created after the manager).
    void setUi(DKuiMain* hud) { ui = hud; }

protected:
    DKwaveMgr() = default;

private:
    using eng::Node::init;

    sReport report;
    DKuiMain* ui = nullptr;   // a sibling in the battle node
    DKwaveGen* gen = nullptr;  // a child
    int count = 0;
    std::uint32_t startMs = 0;
};
