#pragma once

#include <array>

#include "engine/core/ref_ptr.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/shell/sReport.h"

namespace eng {
class Sprite;
}

/// The remains of killed zombies: 50 ground sprites used in turn, each
/// growing for 0.5 s and fading for 3.5 s. The 51st debris within that time
/// cuts the oldest one short. Created with each battle on the stage picture.
class DKnodeDebris : public eng::Node {
public:
    static constexpr int kPoolSize = 50;

    /// Autoreleased; nullptr when the node cannot be initialised.
    [[nodiscard]] static DKnodeDebris* create(const sReport& report);

    ~DKnodeDebris() override;

    /// Preloads the four standard debris pictures and builds the sprites.
    bool init(const sReport& report);
    /// Shows "<deathAnim>_d1.png" at `pos`; -1 when there is no such picture.
    int showZombieDebris(const eng::Vec2& pos, const char* deathAnim);
    /// Shows the sprite frame `picture` at `pos` on the next sprite, whether
    /// or not it is still showing; the index of the sprite used, or -1 (and
    /// nothing shown) when the picture cannot be found.
    int showDebris(const eng::Vec2& pos, const char* picture);
    /// Stops and hides every debris sprite.
    void deactivateAll();

    /// Sprite `index`, or nullptr.
    eng::Sprite* getSprite(int index) const;
    int getCursor() const { return _cursor; }

protected:
    DKnodeDebris();

private:
    using eng::Node::init;

    sReport _report;  // kept, never called
    int _cursor = 0;
    std::array<eng::RefPtr<eng::Sprite>, kPoolSize> _pSprites;
};
