/*
 * Turns a burst of shots into one action sequence: fire, wait, repeat, then remove the node. The
 * init method stores the shot's data and starts the sequence, and each step calls fireBatch, which
 * scatters the line and asks the current bullet pool for a bullet.
 */
#include "game/battle/sim/DKnodebatchFire.h"

#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/shell/dkRandom.h"

DKnodebatchFire::DKnodebatchFire() = default;
DKnodebatchFire::~DKnodebatchFire() = default;

DKnodebatchFire* DKnodebatchFire::create(int bulletId, const eng::Vec2& from, const eng::Vec2& to,
                                         int count, const sBulletBuf* buf, float interval,
                                         float spread)
{
    return eng::createAutoreleased(new DKnodebatchFire, [&](DKnodebatchFire& b) {
        return b.init(bulletId, from, to, count, buf, interval, spread);
    });
}

bool DKnodebatchFire::init(int bulletId, const eng::Vec2& from, const eng::Vec2& to, int count,
                           const sBulletBuf* buf, float interval, float spread)
{
    if (!eng::Node::init()) {
        return false;
    }
    _bulletId = bulletId;
    _from = from;
    _to = to;
    // Initialised first so that a null `buf` still leaves a defined record. The copy is needed
    // because later shots are fired after the caller's record may be gone.
    _buf.init();
    if (buf) {
        _buf = *buf;
    }
    _spread = spread;

    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < count; ++i) {
        // Each shot comes before its wait: three shots at 0.15 s fire at about 0, 0.15 and 0.3 s,
        // and the node goes at 0.45 s.
        steps.push_back(eng::CallFunc::create(this, &DKnodebatchFire::fireBatch));
        // Drawn anew for each gap; a random value of -1 gives 0.12 s and 1 gives 0.52 s.
        const float wait = interval < 0 ? 0.12f + 0.2f * (dkRandomFloat() + 1.0f) : interval;
        steps.push_back(eng::DelayTime::create(wait));
    }
    // With a count of zero or less this is the only step.
    steps.push_back(eng::RemoveSelf::create(true));
    runAction(eng::Sequence::create(steps));
    return true;
}

void DKnodebatchFire::fireBatch()
{
    // The offset goes on copies: added to the stored ends, the shots would
    // drift further with every shot instead of scattering around the line.
    eng::Vec2 from = _from;
    eng::Vec2 to = _to;
    if (_spread > 0) {
        const eng::Vec2 offset{dkRandomFloat() * _spread, dkRandomFloat() * _spread};
        from += offset;
        to += offset;
    }
    if (DKnodeBullet* pool = DKnodeBullet::current()) {
        pool->fireBullet(_bulletId, from, to, &_buf);
    }
}
