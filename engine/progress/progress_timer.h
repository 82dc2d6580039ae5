#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/math/vec2.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/sprites/sprite.h"

namespace eng {

/// Shows part of a sprite by a percentage: a bar that grows from its
/// midpoint, or a radial sweep clockwise from twelve o'clock around it.
/// The content size is the sprite's; the sprite's picture and blend are
/// used, the timer's own colour and opacity tint it. Percentages below 0 show
/// nothing and above 100 show everything; the value itself is kept as set.
class ProgressTimer : public Node {
public:
    enum class Type { Bar, Radial };

    /// Autoreleased; nullptr for a null sprite. Radial, 0 %.
    [[nodiscard]] static ProgressTimer* create(Sprite* sprite);

    ~ProgressTimer() override;

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    void setPercentage(float percentage) { m_percentage = percentage; }
    float getPercentage() const { return m_percentage; }

    /// Bar: where growth starts, in 0..1 over the content (0, 0 is the
    /// bottom-left). Radial: the centre of the sweep. (0.5, 0.5) by default.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    /// Bar only: how much each axis follows the percentage (1, 0 grows
    /// horizontally only; the other axis is shown whole). (1, 1) by default.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }

protected:
    ProgressTimer();
    bool initWithSprite(Sprite* sprite);

    // eng::Node
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

private:
    void drawBar(DrawList& list, const AffineTransform& nodeToWorld, float fraction) const;
    void drawRadial(DrawList& list, const AffineTransform& nodeToWorld, float fraction) const;
    /// Position and texture coordinate of a point given in 0..1 over the sprite's picture.
    DrawVertex vertexAt(const AffineTransform& nodeToWorld, Vec2 unit, Color4B color) const;

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
};

}  // namespace eng
