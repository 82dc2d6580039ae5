/*
 * Runs scripted bosses on top of the walking unit. Activation looks the unit id up in a fixed
 * table and copies that row's pattern, release lists and timer into the pooled object, then scales
 * its hit points. The timer then plays one pattern entry per tick, but only while the boss walks,
 * so a fight or an attack pauses the script without losing its place. For scripts that have a
 * phase change, the health test runs from the ends of fights and base attacks, and for one boss
 * from its timer too.
 */
#include "game/battle/sim/DKunitBoss.h"

#include <algorithm>

#include "engine/audio/audio_engine.h"
#include "engine/platform/platform.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKunitCcs.h"
#include "game/battle/ui/DKguage.h"
#include "game/data/dkFormat.h"
#include "game/progress/DKplayerdata.h"

namespace {

constexpr int kSlotAttack2 = 6;
constexpr int kTowerBulletId = 151;
constexpr float kGaugeScale = 1.5f;
constexpr int kDefaultCap = 8;

// One row per boss, found by `unitId`. A `phase` of -1 rules the phase change out, because the
// health test only passes at 0.
struct BossScript {
    int unitId;
    std::array<std::int8_t, 8> pattern;
    int lists[2][4];
    int maxSpawn;
    int phase;  // -1 none, 0 a phase change to come
    DKunitBoss::BossTickFn tick;
};

// Entries behind the -1 are never played. The restart takes a tick of its own: 4041 repeats after
// six walking ticks, 18 s at the earliest.
const BossScript kScripts[] = {
    {4041,
     {0, 1, 3, 4, 0, -1, 0, 0},
     {{1010, 1010, 1010, 1010}, {1006, 1006, 1006, 1006}},
     8,
     -1,
     &DKunitBoss::onTimerBoss1},
    {4042,
     {0, 3, 3, 2, 4, 0, -1, 0},
     {{1004, 1014, 1014, 1014}, {2003, 2003, 1006, 1006}},
     8,
     0,
     &DKunitBoss::onTimerBoss2},
    {4043,
     {0, 3, 1, 4, 0, -1, 0, 0},
     {{1004, 3009, 3009, 3015}, {4006, 4006, 3004, 3004}},
     12,
     0,
     &DKunitBoss::onTimerBoss3},
};

}  // namespace

DKunitBoss::DKunitBoss() = default;

DKunitBoss::~DKunitBoss() = default;

DKunitBoss* DKunitBoss::create(int unitId, eng::Vec2 pos, const sReport& report)
{
    return eng::createAutoreleased(
        new DKunitBoss, [&](DKunitBoss& unit) { return unit.init(unitId, pos, report); });
}

bool DKunitBoss::init(int unitId, eng::Vec2 pos, const sReport& report_)
{
    if (!DKunit::init(unitId, pos, report_)) {
        return false;
    }
    // Makes the first activation configure the boss.
    tickOn = false;
    return true;
}

float DKunitBoss::difficultyFactor(int stageLevel)
{
    switch (stageLevel % 100) {
        case 1:
            return 0.8f;
        case 2:
            return 1.2f;
        default:
            return 1.0f;
    }
}

void DKunitBoss::damage(sDamager* d) { DKunit::damage(d); }

const int* DKunitBoss::getSpawnList()
{
    // With two lists the cursor goes 0, 1, 0. The clamps keep the index inside the three rows
    // whatever the public fields hold.
    const int count = std::clamp(listCount, 1, 3);
    listCursor = std::clamp(listCursor, 0, count - 1);
    const int* list = spawnLists[listCursor];
    listCursor = listCursor + 1 >= count ? 0 : listCursor + 1;
    return list;
}

void DKunitBoss::onActionAttackUnitEnd()
{
    // A started phase change has already put the boss back to walking and begun the jump, so the
    // base class's end-of-fight handling is skipped.
    if (checkPhaseChage()) {
        return;
    }
    DKunit::onActionAttackUnitEnd();
}

void DKunitBoss::onActionEnd()
{
    if (state == kStateAttackBase && checkPhaseChage()) {
        return;
    }
    DKunit::onActionEnd();
}

// At way point 5 a normal jump gives 7; after a phase change the result is 2 wherever the boss
// stands.
int DKunitBoss::getBlinkStep() { return blinkAbsolute ? blinkStep : wpIndex + blinkStep; }

void DKunitBoss::deactivate()
{
    DKunit::deactivate();
    step = 0;
    listCount = 1;
    listCursor = 0;
    // The pointer identifies the scheduled timer, so it is cleared only after unscheduling.
    if (bossTick) {
        unschedule(bossTick);
        bossTick = nullptr;
    }
    tickOn = false;
}

void DKunitBoss::onActivate(bool resumed)
{
    // `tickOn` keeps later calls within one activation from running the setup again, which would
    // restart the pattern and scale the hit points twice (1.2 would become 1.44).
    if (!tickOn) {
        if (specialTick) {
            unschedule(specialTick);
            specialTick = nullptr;
        }
        setBossProc(def ? def->id : 0);
        if (bossTick) {
            tickOn = true;
            schedule(bossTick, kBossTickInterval);
        }
    }
    // Ends the absolute jump of a phase change; later teleports count from the current way point
    // again.
    blinkAbsolute = false;
    DKunit::onActivate(resumed);
}

void DKunitBoss::setBossProc(int unitId)
{
    if (hpGauge) {
        hpGauge->setScale(kGaugeScale);
    }
    step = 0;
    listCount = 1;
    listCursor = 0;
    phase = -1;
    maxSpawn = kDefaultCap;
    blinkAbsolute = false;
    blinkStep = 2;
    // The pooled boss serves every boss id: nothing of the last one may stay.
    pattern.fill(kActNone);
    for (auto& list : spawnLists) {
        std::fill(std::begin(list), std::end(list), 0);
    }
    bossTick = nullptr;

    // Needs the fresh stat block of an activation. With 1000 hit points and factor 1.2 the boss
    // starts at 1200 and changes phase below 600.
    const float factor = difficultyFactor(DKplayerdata::ref().stageLevel);
    phaseHp = factor * stat.hp;
    stat.hp = phaseHp;
    // Heals stop at the scaled value and the bar is full there.
    maxHp = phaseHp > 0 ? phaseHp : 1.0f;

    const auto* script = std::find_if(std::begin(kScripts), std::end(kScripts),
                                      [unitId](const BossScript& s) { return s.unitId == unitId; });
    // An unknown id still gets a running timer, but its pattern only idles and restarts, its one
    // release list is all zeros and it has no phase change.
    if (script == std::end(kScripts)) {
        eng::showMessageBox(dkFormat("DKunit::setBossProc - invalid boss unitid:%i", unitId),
                            "ERROR");
        pattern[0] = kActNone;
        pattern[1] = kActRestart;
        bossTick = &DKunitBoss::onTimerBoss1;
        return;
    }
    pattern = script->pattern;
    phase = script->phase;
    // The third row stays zero and is not reached with a count of 2.
    listCount = 2;
    for (int l = 0; l < 2; ++l) {
        std::copy(std::begin(script->lists[l]), std::end(script->lists[l]), spawnLists[l]);
    }
    maxSpawn = script->maxSpawn;
    bossTick = script->tick;
    // The burrowing boss walks with its sunken animations while under ground.
    if (script->unitId == 4042 && ccs) {
        ccs->useCustomAnimTable(1);
    }
}

void DKunitBoss::runPatternStep()
{
    if (step < 0 || step >= static_cast<int>(pattern.size())) {
        step = 0;
    }
    switch (pattern[static_cast<std::size_t>(step)]) {
        case kActTeleport:
            teleport_start();
            playbossvoice("n_zom_boss_21");
            break;
        case kActBurrow:
            onTimerMorfph(0);
            break;
        case kActRelease:
            onTimerSpawn(0);
            break;
        case kActTowerAttack:
            bossTowerAttack();
            break;
        case kActRestart:
            // The increment below turns this into 0, so the next tick plays the first entry.
            step = -1;
            break;
        default:
            break;
    }
    ++step;
}

void DKunitBoss::onTimerBoss1(float /*dt*/)
{
    if (state != kStateWalk) {
        return;
    }
    runPatternStep();
}

void DKunitBoss::onTimerBoss2(float dt)
{
    if (state != kStateWalk) {
        return;
    }
    // Tested before the pattern, so a tick that starts the phase change does not use up a step.
    if (checkPhaseChage()) {
        return;
    }
    onTimerBoss1(dt);
}

void DKunitBoss::onTimerBoss3(float dt)
{
    if (state != kStateWalk) {
        return;
    }
    onTimerBoss1(dt);
}

int DKunitBoss::checkPhaseChage()
{
    // Exactly half does not trigger it. Setting `phase` to 1 below makes it happen once per
    // activation.
    if (phase != 0 || !(stat.hp < phaseHp * 0.5f)) {
        return 0;
    }
    blinkAbsolute = true;
    blinkStep = 2;
    phase = 1;
    // Coming from a fight or a base attack, the boss first drops its target and stops the attack
    // animation.
    if (state != kStateWalk) {
        targetSpawnId = -1;
        target = nullptr;
        if (ccs) {
            ccs->stopAni();
        }
        state = kStateWalk;
    }
    onTimerBlink(0);
    return 1;
}

void DKunitBoss::bossTowerAttack()
{
    if (state != kStateWalk) {
        return;
    }
    DKtargetable* tower = getNearTower();
    // Without a tower in reach the step passes and the boss walks on.
    if (!tower) {
        return;
    }
    playbossvoice("n_zom_boss_22");
    state = kStateAttackTower;
    // Stored before the animation starts, because the first callback, `bossFireAttackTower`, reads
    // it to aim the shot; the second one ends the attack.
    towerTarget = tower;
    if (ccs) {
        ccs->attack(kSlotAttack2, def, DKccsSpr::kPlayOnce,
                    sReportN(this, &DKunitBoss::bossFireAttackTower),
                    sReportN(static_cast<DKunit*>(this), &DKunit::onActionBuffEnd));
    }
    updateGP();
}

void DKunitBoss::bossFireAttackTower()
{
    if (!towerTarget) {
        return;
    }
    if (DKnodeBullet* pool = DKnodeBullet::current()) {
        pool->fireBullet(kTowerBulletId, getMuzzlePos(), towerTarget, nullptr);
    }
}

void DKunitBoss::playbossvoice(const char* name)
{
    eng::AudioEngine* audio = eng::AudioEngine::get();
    if (!audio || !name) {
        return;
    }
    eng::EffectParams params;
    params.loop = false;
    params.pitch = 1.0f;
    params.pan = 0.0f;
    params.gain = 1.0f;
    audio->playEffect(dkFormat("%s/%s.%s", "snd_ios", name, "mp3"), params);
}
