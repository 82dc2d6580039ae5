/*
 * Starts the stage's waves one after another and decides what follows each. The start button leads
 * to `onWaveStartBtn`, which has the generator play wave number `count`; the generator answers
 * through `onWaveGenReport`, where the sender's tag tells a finished wave from an event. A
 * finished wave offers the button again, but the last one starts a poll of the map that ends in a
 * report to the owner. Outgoing reports carry their code in this node's tag, set just for the call
 * and restored after it.
 */
#include "game/battle/sim/DKwaveMgr.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKwaveParser.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/data/dkFormat.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkTime.h"
#include "game/shell/dkZOrder.h"

namespace {

constexpr float kClockInterval = 0.1f;
// In seconds. After the last wave the field is looked at every 1 s; once clear, it must still be
// clear 3 s later, or the looking goes on every 2 s.
constexpr float kClearCheck = 1.0f;
constexpr float kClearRecheck = 2.0f;
constexpr float kClearWait = 3.0f;

}  // namespace

DKwaveMgr* DKwaveMgr::create(const sInit& init)
{
    return eng::createAutoreleased(new DKwaveMgr, [&](DKwaveMgr& m) { return m.init(init); });
}

bool DKwaveMgr::init(const sInit& init)
{
    if (!eng::Node::init()) {
        return false;
    }
    report = init.report;
    ui = init.ui;
    DKwaveParser* parser = DKwaveParser::create(sReport(this, &DKwaveMgr::onWaveGenReport));
    if (!parser) {
        return false;
    }
    // The parser comes autoreleased; being a child keeps it alive, so `gen` can be a plain
    // pointer.
    addChild(parser);
    parser->setNewZombieReport(sReport(this, &DKwaveMgr::onNewZombieReport));
    gen = parser;
    return true;
}

bool DKwaveMgr::onWaveStartBtn(eng::Ref* button)
{
    // `count` is the number of waves started and so the index of the next one. It moves on only at
    // the end of this method, so a refused start changes nothing.
    if (!startWaveAtIndax(count)) {
        return false;
    }
    if (count < 1) {
        DKplayerdata::ref().initStageStatistic();
        schedule(&DKwaveMgr::onTimePrint, kClockInterval);
    } else {
        // Started before the countdown ran out: the sooner, the larger the bonus.
        const auto* start = dynamic_cast<const DKbtnSpawn*>(button);
        // Percentage of the countdown already gone: from the button pressed, else from the HUD,
        // else 100, which earns no bonus.
        const float x = start ? start->getPercentage() : (ui ? ui->getStartWaveProgress() : 100.0f);
        // With x = 40.7, `a` is 100 - 40 = 60 and the bonus 30. At x = 97 `a` is 3, which pays
        // nothing; at 96 it is 4 and pays 2.
        const int a = 100 - static_cast<int>(std::trunc(x));
        if (a > 3) {
            DKplayerdata::ref().setGold(a / 2, false);
            DKsndMgr::ref().playEffect(kSndSell);
            if (ui) {
                ui->showEarlyBonus(a / 2);
            }
        }
        if (ui) {
            // Called whatever the gold came to: x = 40 gives 0.3, x = 100 gives 0.
            ui->coolTimeBonus((1.0f - x * 0.01f) * 0.5f);
        }
    }
    if (ui) {
        ui->showStartWaveBtn(false);
    }
    ++count;
    return true;
}

bool DKwaveMgr::startWaveAtIndax(int index)
{
    if (!gen || gen->isWaveOn()) {
        return false;
    }
    const int waves = gen->getNumofWave();
    const eng::Size window = eng::Director::get() ? eng::Director::get()->getWinSize() : eng::Size{};
    const eng::Vec2 centre{window.width * 0.5f, window.height * 0.5f};
    auto pop = [&](const char* text) {
        eng::Node* parent = getParent() ? getParent() : this;
        if (DKmsgPop* msg = DKmsgPop::create(text, centre, sReport{}, 0, eng::Color4B{0, 0, 0, 0},
                                             30.0f, 2.0f, false)) {
            parent->addChild(msg, kWindowZOrder);
        }
    };
    if (waves < 1) {
        pop("No wavedata Found");
        return false;
    }
    // A wave whose spawns all come at its start lasts 0 s and still plays.
    gen->startWave(index);
    if (!gen->isWaveOn()) {
        // A start that found no spawns has already filled the generator's cursors and bad route
        // list; this empties them.
        gen->reset();
        pop("No spawndata in wave");
        return false;
    }
    startMs = dkNowMs();
    if (ui) {
        ui->setWave(dkFormat("%i/%i", index + 1, waves).c_str());
    }
    DKsndMgr::ref().playEffect(kSndWaveStart);
    return true;
}

void DKwaveMgr::enableAllWave(bool on)
{
    // The casts give the braced list a single element type, which it needs to compile.
    for (eng::Node* node : {static_cast<eng::Node*>(gen), static_cast<eng::Node*>(this)}) {
        if (!node) {
            continue;
        }
        if (on) {
            node->resume();
        } else {
            node->pause();
        }
    }
}

void DKwaveMgr::shutdownWave()
{
    stopTimer();
    enableAllWave(false);
    unschedule(&DKwaveMgr::onWaitGameEnd);
    // The 3 s wait before `onStageClear` is an action, not a timer, so unscheduling would not stop
    // it.
    stopAllActions();
}

void DKwaveMgr::stopTimer()
{
    unschedule(&DKwaveMgr::onTimePrint);
}

void DKwaveMgr::reset()
{
    // Back at 0, the next start counts as the first again: new statistics, clock restarted, no
    // bonus.
    count = 0;
    if (gen) {
        gen->reset();
    }
    stopTimer();
}

void DKwaveMgr::onWaveGenReport(eng::Ref* sender)
{
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) {
        return;
    }
    const int code = node->getTag();
    if (code == DKwaveGen::kWaveCompTag) {
        onWaveEnd();
        return;
    }
    // Codes between the end tag and the first event are dropped; from 20000 on they go to the
    // owner.
    if (code < DKwaveParser::kFirstEvent) {
        return;
    }
    const int tag = getTag();
    setTag(code);
    report.call(this);
    setTag(tag);
}

void DKwaveMgr::onNewZombieReport(eng::Ref* sender)
{
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) {
        return;
    }
    if (ui) {
        // The generator's tag is the unit id during this call.
        ui->showNewZombieBtn(node->getTag());
    }
    DKplayerdata::ref().addEncounteredZombie(node->getTag());
}

void DKwaveMgr::onWaveEnd()
{
    // No wave has been started since the last reset, so a report that still arrives must not bring
    // up the button.
    if (count == 0) {
        return;
    }
    // `count` already includes the wave that just ended: with 10 waves, it is 10 when the last one
    // reports.
    if (gen && count >= gen->getNumofWave()) {
        schedule(&DKwaveMgr::onWaitGameEnd, kClearCheck);
        return;
    }
    if (ui) {
        ui->showStartWaveBtn(true);
        ui->ReadyStartWave(kNextWaveWait);
    }
}

void DKwaveMgr::onTimePrint(float /*dt*/)
{
    const int ms = DKplayerdata::ref().updateDefendTime();
    if (ui) {
        // A negative time would become a huge number in the unsigned cast.
        ui->setTimerStr(static_cast<unsigned>(std::max(ms, 0)));
    }
}

void DKwaveMgr::onWaitGameEnd(float /*dt*/)
{
    const RWmapNode* map = RWmapNode::current();
    // Having no current map counts as a clear field.
    if (map && map->getNumOfActiveUnit() > 0) {
        return;
    }
    // Stopped first, or each further check would queue another wait and report victory again.
    unschedule(&DKwaveMgr::onWaitGameEnd);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kClearWait), eng::CallFunc::create(this, &DKwaveMgr::onStageClear)}));
}

void DKwaveMgr::onStageClear()
{
    const RWmapNode* map = RWmapNode::current();
    // Units may have appeared during the wait, so the poll starts over instead of reporting.
    if (map && map->getNumOfActiveUnit() > 0) {
        schedule(&DKwaveMgr::onWaitGameEnd, kClearRecheck);
        return;
    }
    const int tag = getTag();
    // Lies below the event codes, so the owner can tell victory from a forwarded event.
    setTag(kStageClearTag);
    report.call(this);
    setTag(tag);
}
