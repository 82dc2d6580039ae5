#pragma once

#include <array>

#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/shell/sReport.h"

namespace eng {
class Sprite;
}

/// Comic pop-ups ("toons") and bonus numbers shown at map positions: hits,
/// criticals, kills and bonuses. A small ring of reused sprites: a new
/// pop-up cuts the oldest one short.
class DKnodeUi : public eng::Node {
public:
    static constexpr int kToonCount = 10;
    static constexpr int kBonusCount = 3;
    /// Tag of the number label inside a nice or bonus pop-up.
    static constexpr int kLabelTag = 123;

    /// Autoreleased; nullptr when the node cannot be initialised.
    [[nodiscard]] static DKnodeUi* create(const sReport& report);

    ~DKnodeUi() override;

    /// The battle's pop-up node: the last one created that still exists, or nullptr.
    static DKnodeUi* current();
    /// `showToon(kind, pos)` on the current node; nothing without one.
    /// `pos` is in the node's parent's space (the stage picture, like the unit layer).
    static void showToonAt(int kind, eng::Vec2 pos);
    /// `showBonus` on the current node; nothing without one.
    static void showBonusAt(int first, int second, eng::Vec2 pos);

    bool init(const sReport& report);

    /// Kinds 0..5 pick one of three pictures at random; other kinds are ignored.
    void showToon(int kind, eng::Vec2 pos);
    void showToon(const char* picture, eng::Vec2 pos);
    /// The next toon sprite of the ring, showing `picture`.
    eng::Sprite* getToon(const char* picture);
    /// Pops `node` in with an elastic move by `move` over `duration`, then hides it.
    void toonBoing(eng::Node* node, eng::Vec2 move, float duration, float delay);
    /// "+first" and, a little later and higher, "+second".
    void showBonus(int first, int second, eng::Vec2 pos);
    /// A small coin and "+gold" rising from `pos` and fading: what a kill paid.
    void showCoin(int gold, eng::Vec2 pos);
    /// The same rising "+gold" under `parent` (the HUD's early-call bonus);
    /// returns the node, or nullptr without a font.
    static eng::Node* floatGold(eng::Node* parent, int gold, eng::Vec2 pos, float scale);
    /// Stops and hides the toons.
    void deactivateAll();

    eng::Sprite* getToonSprite(int i) const { return _pToons[i]; }
    eng::Sprite* getNiceSprite(int i) const { return _niceSprs[i]; }
    eng::Sprite* getBonusSprite(int i) const { return _bonusSprs[i]; }
    int getToonCursor() const { return _toonCursor; }
    int getBonusCursor() const { return _bonusCursor; }

protected:
    DKnodeUi() = default;

    using eng::Node::init;

private:
    // Every sprite below is a child of this node (null when its picture is missing).
    sReport _report;
    int _toonCursor = 0;
    std::array<eng::Sprite*, kToonCount> _pToons = {};
    std::array<eng::Sprite*, kBonusCount> _niceSprs = {};
    std::array<eng::Sprite*, kBonusCount> _bonusSprs = {};
    int _bonusCursor = 0;
};
