#pragma once

#include <cstdint>

#include "engine/actions/action_interval.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"

namespace eng {

/// Waits.
class DelayTime : public ActionInterval {
public:
    [[nodiscard]] static DelayTime* create(float duration);
    [[nodiscard]] DelayTime* clone() const override { return create(getDuration()); }
    void update(float) override {}

private:
    using ActionInterval::ActionInterval;
};

/// Moves from where the node is at start to `position` (parent space).
class MoveTo : public ActionInterval {
public:
    [[nodiscard]] static MoveTo* create(float duration, const Vec2& position);
    [[nodiscard]] MoveTo* clone() const override { return create(getDuration(), m_end); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, const Vec2& end) : ActionInterval(duration), m_end(end) {}

    Vec2 m_start;
    Vec2 m_end;
};

/// Moves by `delta` from where the node is at start.
class MoveBy : public ActionInterval {
public:
    [[nodiscard]] static MoveBy* create(float duration, const Vec2& delta);
    [[nodiscard]] MoveBy* clone() const override { return create(getDuration(), m_delta); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}

    Vec2 m_start;
    Vec2 m_delta;
};

/// Hops `jumps` times on the way to `position`; each hop peaks `height` above the line.
class JumpTo : public ActionInterval {
public:
    [[nodiscard]] static JumpTo* create(float duration, const Vec2& position, float height,
                                        int jumps);
    [[nodiscard]] JumpTo* clone() const override
    {
        return create(getDuration(), m_end, m_height, m_jumps);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    JumpTo(float duration, const Vec2& end, float height, int jumps)
        : ActionInterval(duration), m_end(end), m_height(height), m_jumps(jumps < 1 ? 1 : jumps)
    {
    }

    Vec2 m_start;
    Vec2 m_end;
    float m_height;
    int m_jumps;
};

/// Scales to a target. Goes through the node's virtual scale setters, so nodes
/// that keep a mirrored x scale behind `setScale` keep their mirroring.
class ScaleTo : public ActionInterval {
public:
    [[nodiscard]] static ScaleTo* create(float duration, float scale);
    [[nodiscard]] static ScaleTo* create(float duration, float scaleX, float scaleY);
    [[nodiscard]] ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float scaleX, float scaleY, bool uniform)
        : ActionInterval(duration), m_endX(scaleX), m_endY(scaleY), m_uniform(uniform)
    {
    }

    float m_startX = 1;
    float m_startY = 1;
    float m_endX;
    float m_endY;
    bool m_uniform;
    bool m_viaSetScale = false;  // uniform target on a node whose |x| and y agree
};

/// Rotates by `degrees` (clockwise positive) from the start rotation.
class RotateBy : public ActionInterval {
public:
    [[nodiscard]] static RotateBy* create(float duration, float degrees);
    [[nodiscard]] RotateBy* clone() const override { return create(getDuration(), m_delta); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_delta(degrees) {}

    float m_start = 0;
    float m_delta;
};

/// Rotates to an absolute angle along the shorter way round.
class RotateTo : public ActionInterval {
public:
    [[nodiscard]] static RotateTo* create(float duration, float degrees);
    [[nodiscard]] RotateTo* clone() const override { return create(getDuration(), m_end); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_end(degrees) {}

    float m_start = 0;
    float m_delta = 0;
    float m_end;
};

/// Skews to absolute angles in degrees.
class SkewTo : public ActionInterval {
public:
    [[nodiscard]] static SkewTo* create(float duration, float skewX, float skewY);
    [[nodiscard]] SkewTo* clone() const override { return create(getDuration(), m_endX, m_endY); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    SkewTo(float duration, float skewX, float skewY)
        : ActionInterval(duration), m_endX(skewX), m_endY(skewY)
    {
    }

    float m_startX = 0;
    float m_startY = 0;
    float m_endX;
    float m_endY;
};

/// Tints to a colour through the node's virtual colour setter.
class TintTo : public ActionInterval {
public:
    [[nodiscard]] static TintTo* create(float duration, const Color3B& color);
    [[nodiscard]] static TintTo* create(float duration, std::uint8_t r, std::uint8_t g,
                                        std::uint8_t b)
    {
        return create(duration, Color3B{r, g, b});
    }
    [[nodiscard]] TintTo* clone() const override { return create(getDuration(), m_end); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), m_end(color) {}

    Color3B m_start;
    Color3B m_end;
};

/// Fades to an opacity (0..255) through the node's virtual opacity setter.
class FadeTo : public ActionInterval {
public:
    [[nodiscard]] static FadeTo* create(float duration, std::uint8_t opacity);
    [[nodiscard]] FadeTo* clone() const override { return create(getDuration(), m_end); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}

private:
    std::uint8_t m_start = 255;
    std::uint8_t m_end;
};

/// Fades to full opacity.
class FadeIn : public FadeTo {
public:
    [[nodiscard]] static FadeIn* create(float duration);
    [[nodiscard]] FadeIn* clone() const override { return create(getDuration()); }

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

/// Fades to transparent.
class FadeOut : public FadeTo {
public:
    [[nodiscard]] static FadeOut* create(float duration);
    [[nodiscard]] FadeOut* clone() const override { return create(getDuration()); }

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace eng
