/*
 * Hands out projectiles from a set built once and keeps the table of the two layers they belong
 * to. A caller fires through fireBullet, which takes a hidden bullet from getBullet and activates
 * it, or through fireBulletBatch, which adds a child node for the series. The table and the
 * current pool are file statics holding plain pointers, so forgetLayer must run before a listed
 * node dies. A battle start goes through resetAndmountStageNode, which moves both nodes to the
 * stage and ends with deactivateAll.
 */
#include "game/battle/sim/DKnodeBullet.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKnodebatchFire.h"
#include "game/battle/sim/sBulletBuf.h"

namespace {

// The battle's unit layer has z-order 6 on the stage picture, so the ground layer at 2 lies under
// the units and the pool node at 9 over them.
constexpr int kPoolZ = 9;
constexpr int kGroundZ = 2;
constexpr int kBatchZ = 1;

DKnodeBullet* s_current = nullptr;
// Not retained: each layer clears its entries when it dies.
eng::Node* s_layers[DKnodeBullet::kLayerCount] = {};

}  // namespace

DKnodeBullet::DKnodeBullet() = default;

DKnodeBullet::~DKnodeBullet()
{
    // For both calls the fallback would be the layer going away, so its own entry becomes null
    // instead of a dangling pointer. `s_current` is cleared only if no later pool has replaced
    // this one.
    forgetLayer(this);
    forgetLayer(_pGroundLayer.get());
    if (s_current == this) {
        s_current = nullptr;
    }
}

DKnodeBullet* DKnodeBullet::create(const sReport& report, int bullets)
{
    DKnodeBullet* pool = eng::createAutoreleased(
        new DKnodeBullet, [&report, bullets](DKnodeBullet& p) { return p.init(report, bullets); });
    if (pool) {
        s_current = pool;
        s_layers[0] = pool;
        s_layers[1] = pool->_pGroundLayer.get();
    }
    return pool;
}

DKnodeBullet* DKnodeBullet::current() { return s_current; }

eng::Node* DKnodeBullet::getLayer(int index)
{
    if (index < 0 || index >= kLayerCount) {
        return nullptr;
    }
    return s_layers[index];
}

void DKnodeBullet::setLayer(int index, eng::Node* layer)
{
    if (index >= 0 && index < kLayerCount) {
        s_layers[index] = layer;
    }
}

void DKnodeBullet::forgetLayer(const eng::Node* layer)
{
    if (!layer) {
        return;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        if (s_layers[i] != layer) {
            continue;
        }
        // Back to what start-up entered, unless that is the layer going away.
        eng::Node* fallback = nullptr;
        // Example: when the unit layer in entry 0 dies while the pool lives, entry 0 returns to
        // the pool node.
        if (s_current && s_current != layer) {
            fallback = i == 0 ? static_cast<eng::Node*>(s_current) : s_current->getGroundLayer();
        }
        s_layers[i] = fallback == layer ? nullptr : fallback;
    }
}

bool DKnodeBullet::init(const sReport& report, int bullets)
{
    if (!eng::Node::init()) {
        return false;
    }
    setTag(kPoolTag);
    _report = report;
    _pGroundLayer = eng::Node::create();
    if (!_pGroundLayer) {
        return false;
    }
    _pGroundLayer->setTag(kGroundTag);
    // A negative size gives an empty pool. A bullet that cannot be created leaves a null entry
    // that still counts towards the capacity, so users of the vector test for null.
    _pBullets.assign(static_cast<std::size_t>(std::max(bullets, 0)), nullptr);
    for (int i = 0; i < getCapacity(); ++i) {
        DKbullet* bullet = DKbullet::create(nullptr);
        if (!bullet) {
            continue;
        }
        bullet->setPooled(true);
        bullet->setTag(i);
        _pBullets[static_cast<std::size_t>(i)] = bullet;
    }
    _cursor = 0;
    return true;
}

void DKnodeBullet::resetAndmountStageNode(eng::Node* stage)
{
    if (stage) {
        if (getParent() != stage) {
            removeFromParentAndCleanup(false);
            stage->addChild(this, kPoolZ);
        }
        if (_pGroundLayer->getParent() != stage) {
            _pGroundLayer->removeFromParentAndCleanup(false);
            stage->addChild(_pGroundLayer.get(), kGroundZ);
        }
    }
    deactivateAll();
}

DKbullet* DKnodeBullet::getBullet()
{
    const auto isFree = [this](int i) {
        const DKbullet* b = _pBullets[static_cast<std::size_t>(i)].get();
        return b && !b->isVisible();
    };
    // Checked before isFree, which would index an empty vector at `_cursor`.
    if (_pBullets.empty()) {
        eng::showMessageBox("NO MORE BULLET", "ERROR");
        return nullptr;
    }
    if (isFree(_cursor)) {
        return _pBullets[static_cast<std::size_t>(_cursor)].get();
    }
    // The cursor stays on the bullet it hands out, which counts as taken only once it is visible;
    // a caller that never shows it gets the same one again. With 80 bullets and the cursor at 79,
    // the search goes on at 0 and gives up when it is back at 79.
    const int start = _cursor;
    for (;;) {
        _cursor = _cursor + 1 >= getCapacity() ? 0 : _cursor + 1;
        if (_cursor == start) {
            break;
        }
        if (isFree(_cursor)) {
            return _pBullets[static_cast<std::size_t>(_cursor)].get();
        }
    }
    eng::showMessageBox("NO MORE BULLET", "ERROR");
    return nullptr;
}

DKbullet* DKnodeBullet::fireBullet(int bulletId, const eng::Vec2& from, DKtargetable* target,
                                   const sBulletBuf* buf)
{
    DKbullet* bullet = getBullet();
    if (bullet) {
        bullet->activate(bulletId, from, target, buf);
    }
    return bullet;
}

DKbullet* DKnodeBullet::fireBullet(int bulletId, const eng::Vec2& from, const eng::Vec2& to,
                                   const sBulletBuf* buf)
{
    DKbullet* bullet = getBullet();
    if (bullet) {
        bullet->activate(bulletId, from, to, buf);
    }
    return bullet;
}

void DKnodeBullet::fireBulletBatch(int bulletId, const eng::Vec2& from, const eng::Vec2& to,
                                   int count, const sBulletBuf* buf, float interval, float spread)
{
    if (DKnodebatchFire* batch =
            DKnodebatchFire::create(bulletId, from, to, count, buf, interval, spread)) {
        addChild(batch, kBatchZ, kBatchTag);
    }
}

void DKnodeBullet::deactivateAll()
{
    stopAllActions();
    // Batches share one tag and several can be pending, so the lookup repeats until none is left.
    while (eng::Node* batch = getChildByTag(kBatchTag)) {
        removeChild(batch, true);
    }
    for (const auto& bullet : _pBullets) {
        if (bullet) {
            bullet->deactivate();
        }
    }
    // Iterates over a copy, which holds its own references: the bullets stay alive and the loop
    // valid even if deactivating one changes the list.
    const auto dedicated = _dedicated;
    for (const auto& bullet : dedicated) {
        bullet->deactivate();
    }
    _dedicated.clear();
}

void DKnodeBullet::keepDedicated(DKbullet* bullet)
{
    if (!bullet) {
        return;
    }
    // Purging comes before the insertion, since a new projectile that is still inactive and has no
    // parent would be dropped at once. It may also unschedule the timer, so scheduling comes last.
    onPurgeDedicated(0);
    if (std::find(_dedicated.begin(), _dedicated.end(), bullet) == _dedicated.end()) {
        _dedicated.emplace_back(bullet);
    }
    schedule(&DKnodeBullet::onPurgeDedicated, 1.0f);
}

DKbullet* DKnodeBullet::getBulletAt(int index) const
{
    if (index < 0 || index >= getCapacity()) {
        return nullptr;
    }
    return _pBullets[static_cast<std::size_t>(index)].get();
}

void DKnodeBullet::onPurgeDedicated(float)
{
    // Both conditions must hold: a projectile still attached to a parent is kept for a later pass.
    std::erase_if(_dedicated, [](const eng::RefPtr<DKbullet>& b) {
        return b->getState() == DKbullet::kStateInactive && !b->getParent();
    });
    if (_dedicated.empty()) {
        unschedule(&DKnodeBullet::onPurgeDedicated);
    }
}
