#pragma once

#include <array>
#include <cstdint>

#include "engine/math/vec2.h"
#include "game/battle/sim/DKunit.h"
#include "game/shell/sReport.h"

struct sDamager;

/// A zombie with a script: it walks its route like any zombie, but instead of
/// a special timer from its definition it runs a boss timer every 3 s that
/// steps through a fixed pattern (teleport ahead, burrow or surface, release
/// units from two alternating lists, disable a nearby tower). Bosses 4042 and
/// 4043 also change phase once: below half their hit points they teleport
/// back to way point 2. Hit points scale with the stage's difficulty. The unit
/// pool holds one of these for unit ids 4041 to 4140.
class DKunitBoss : public DKunit {
public:
    using BossTickFn = void (DKunitBoss::*)(float);

    /// Pattern codes.
    static constexpr std::int8_t kActNone = 0;
    static constexpr std::int8_t kActTeleport = 1;
    static constexpr std::int8_t kActBurrow = 2;
    static constexpr std::int8_t kActRelease = 3;
    static constexpr std::int8_t kActTowerAttack = 4;
    static constexpr std::int8_t kActRestart = -1;  // 255 as a byte
    static constexpr float kBossTickInterval = 3.0f;

    /// Autoreleased; nullptr on failure (also for an unknown unit id).
    [[nodiscard]] static DKunitBoss* create(int unitId, eng::Vec2 pos, const sReport& report);

    ~DKunitBoss() override;

    // eng::Node
    using DKunit::init;

    // DKtargetable
    void damage(sDamager* d) override;

    // DKunit
    /// The lists alternate: list `listCursor`, then the next one.
    const int* getSpawnList() override;
    /// A fight's end may start the phase change instead.
    void onActionAttackUnitEnd() override;
    /// The end of a base attack may start the phase change instead.
    void onActionEnd() override;
    /// `blinkStep` itself after a phase change, otherwise that many way
    /// points ahead.
    int getBlinkStep() override;
    void deactivate() override;
    /// The first call of an activation configures the boss and starts its
    /// timer; later ones (after teleports, burrows) keep both.
    void onActivate(bool resumed) override;

    bool init(int unitId, eng::Vec2 pos, const sReport& report);
    /// Configures the pattern, lists, cap, phase and timer for `unitId`, and
    /// scales the live hit points by the difficulty.
    void setBossProc(int unitId);
    void onTimerBoss1(float dt);
    void onTimerBoss2(float dt);
    void onTimerBoss3(float dt);
    /// 1 when it started the phase change (teleport back to way point 2).
    int checkPhaseChage();
    void bossTowerAttack();
    void bossFireAttackTower();
    /// Plays "snd_ios/<name>.mp3" once through the audio engine.
    static void playbossvoice(const char* name);
    /// Hit-point factor of a stage level: by level mod 100, 0 → 1.0,
    /// 1 → 0.8, 2 → 1.2, other → 1.0.
    static float difficultyFactor(int stageLevel);

    // Fields are public like DKunit's: the pool and the battle read them.
    BossTickFn bossTick = nullptr;
    std::array<std::int8_t, 8> pattern{};
    int step = 0;
    int blinkStep = 2;
    int phase = -1;  // -1 none, 0 still to come, 1 done
    float phaseHp = 0.0f;
    int spawnLists[3][4] = {};
    int listCount = 1;
    int listCursor = 0;
    bool tickOn = false;
    bool blinkAbsolute = false;

protected:
    DKunitBoss();

private:
    /// One step of the pattern.
    void runPatternStep();
};
