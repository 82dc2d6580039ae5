#pragma once

#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/battle/sim/sBulletBuf.h"

/// A short-lived node that fires `count` pooled bullets from one point to
/// another, one after the other, and then removes itself. Lives on the
/// bullet pool node, which removes it early when it resets.
class DKnodebatchFire : public eng::Node {
public:
    /// `interval` seconds between shots, or a fresh random 0.12 to 0.52 s for
    /// each gap when it is negative; each shot moves both ends by the same
    /// random offset of up to `spread` in x and y. `buf` is copied (zero when
    /// null). Autoreleased; nullptr when the node cannot be initialised.
    [[nodiscard]] static DKnodebatchFire* create(int bulletId, const eng::Vec2& from,
                                                 const eng::Vec2& to, int count,
                                                 const sBulletBuf* buf, float interval,
                                                 float spread);

    ~DKnodebatchFire() override;

    bool init(int bulletId, const eng::Vec2& from, const eng::Vec2& to, int count,
              const sBulletBuf* buf, float interval, float spread);
    /// Fires one shot through the process-wide bullet pool; a shot that finds
    /// the pool exhausted is lost.
    void fireBatch();

    int getBulletId() const { return _bulletId; }
    const eng::Vec2& getFrom() const { return _from; }
    const eng::Vec2& getTo() const { return _to; }
    const sBulletBuf& getBuf() const { return _buf; }
    float getSpread() const { return _spread; }

protected:
    DKnodebatchFire();

private:
    using eng::Node::init;

    int _bulletId = 0;
    eng::Vec2 _from;
    eng::Vec2 _to;
    sBulletBuf _buf;
    float _spread = 0;
};
