/*
 * Draws part of a sprite by building geometry in a unit square laid over its quad: a rectangle for
 * a bar, a triangle fan around the midpoint for a sweep. Points go through vertexAt, which gives
 * position and texture coordinate together, so the picture is cut off, not squeezed. The shape is
 * rebuilt on each draw from the stored percentage, midpoint and rates.
 */
#include "engine/progress/progress_timer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace eng {

namespace {

Vec2 clampUnit(const Vec2& v)
{
    return Vec2{std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
}

// Clockwise angle from straight up, in [0, 2π).
float clockwiseAngle(Vec2 from, Vec2 to)
{
    // Passing x before y turns atan2 into a clockwise angle from +y: a point to the right gives
    // π/2, one to the left gives −π/2, lifted below to 3π/2.
    float a = std::atan2(to.x - from.x, to.y - from.y);
    if (a < 0) {
        a += 2 * std::numbers::pi_v<float>;
    }
    return a;
}

// Where the ray from `c` at clockwise angle `a` leaves the unit square.
Vec2 edgePoint(Vec2 c, float a)
{
    const Vec2 d{std::sin(a), std::cos(a)};
    // Takes the nearest of the walls the ray heads for. Near-zero components are left out, as
    // dividing by them would blow up. From (0.5, 0.5) at π/2, d is (1, 0) and t is 0.5, which
    // gives (1, 0.5).
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) {
        t = std::min(t, (1 - c.x) / d.x);
    } else if (d.x < -1e-6f) {
        t = std::min(t, -c.x / d.x);
    }
    if (d.y > 1e-6f) {
        t = std::min(t, (1 - c.y) / d.y);
    } else if (d.y < -1e-6f) {
        t = std::min(t, -c.y / d.y);
    }
    return clampUnit(c + d * t);
}

}  // namespace

ProgressTimer::ProgressTimer() = default;

ProgressTimer::~ProgressTimer() = default;

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    if (!sprite) {
        return nullptr;
    }
    return createAutoreleased(new ProgressTimer,
                              [sprite](ProgressTimer& p) { return p.initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2{0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    m_sprite = sprite;
    // The size is read once, here; nothing in this class follows a later resize of the sprite.
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    m_midpoint = clampUnit(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    m_barChangeRate = clampUnit(rate);
}

DrawVertex ProgressTimer::vertexAt(const AffineTransform& nodeToWorld, Vec2 unit,
                                   Color4B color) const
{
    // Bilinear over the sprite's quad, so trimmed and rotated frames map too.
    const Sprite::Quad& q = m_sprite->getQuad();
    const float u = unit.x;
    const float v = unit.y;
    // The four weights add up to 1. Unit (0, 0) gives p[0], (1, 0) p[1], (1, 1) p[2] and (0, 1)
    // p[3].
    const auto mix = [u, v](const Vec2 (&p)[4]) {
        return p[0] * ((1 - u) * (1 - v)) + p[1] * (u * (1 - v)) + p[2] * (u * v) +
               p[3] * ((1 - u) * v);
    };
    return DrawVertex{nodeToWorld.apply(mix(q.position)), mix(q.uv), color};
}

void ProgressTimer::draw(DrawList& list, const AffineTransform& nodeToWorld)
{
    // Written as a negated comparison so that NaN draws nothing too.
    if (!m_sprite || !m_sprite->getTexture() || !(m_percentage > 0)) {
        return;
    }
    const float fraction = std::min(1.0f, m_percentage / 100.0f);
    if (m_type == Type::Bar) {
        drawBar(list, nodeToWorld, fraction);
    } else {
        drawRadial(list, nodeToWorld, fraction);
    }
}

void ProgressTimer::drawBar(DrawList& list, const AffineTransform& nodeToWorld,
                            float fraction) const
{
    // Along each axis the shown extent is 1 − rate + rate × fraction, spread
    // around the midpoint in proportion to where it sits.
    const Vec2 extent{1 - m_barChangeRate.x + m_barChangeRate.x * fraction,
                      1 - m_barChangeRate.y + m_barChangeRate.y * fraction};
    // With midpoint 0.5, rate 1 and fraction 0.25 the extent is 0.25, shown from 0.375 to 0.625. A
    // rate of 0 gives extent 1 from 0, the whole axis.
    const Vec2 min{m_midpoint.x * (1 - extent.x), m_midpoint.y * (1 - extent.y)};
    const Vec2 max = min + extent;
    const Color3B& c = getColor();
    const Color4B color{c.r, c.g, c.b, getOpacity()};
    const DrawVertex corners[4] = {
        vertexAt(nodeToWorld, Vec2{min.x, min.y}, color),
        vertexAt(nodeToWorld, Vec2{max.x, min.y}, color),
        vertexAt(nodeToWorld, Vec2{max.x, max.y}, color),
        vertexAt(nodeToWorld, Vec2{min.x, max.y}, color),
    };
    list.addQuad(m_sprite->getTexture(), m_sprite->getBlendFunc(), corners);
}

void ProgressTimer::drawRadial(DrawList& list, const AffineTransform& nodeToWorld,
                               float fraction) const
{
    const Color3B& c = getColor();
    const Color4B color{c.r, c.g, c.b, getOpacity()};
    const Vec2 centre = m_midpoint;
    const float sweep = fraction * 2 * std::numbers::pi_v<float>;

    // The outline from twelve o'clock clockwise: the corners passed, then the end.
    struct Point {
        float angle;
        Vec2 at;
    };
    std::array<Point, 4> corners = {Point{0, {1, 1}}, Point{0, {1, 0}}, Point{0, {0, 0}},
                                    Point{0, {0, 1}}};
    for (Point& p : corners) {
        p.angle = clockwiseAngle(centre, p.at);
    }
    // The order depends on the midpoint: from (0, 0.5) the corner (0, 1) lies at angle 0, ahead of
    // (1, 1).
    std::sort(corners.begin(), corners.end(),
              [](const Point& a, const Point& b) { return a.angle < b.angle; });
    std::vector<Vec2> outline{Vec2{centre.x, 1}};
    for (const Point& p : corners) {
        // A corner at angle 0 lies straight above the centre, where the outline already starts, or
        // on the centre itself.
        if (p.angle > 0 && p.angle < sweep) {
            outline.push_back(p.at);
        }
    }
    // A full sweep ends on the exact starting point, because rounding in sin and cos could leave a
    // sliver open.
    outline.push_back(fraction >= 1 ? Vec2{centre.x, 1} : edgePoint(centre, sweep));

    const DrawVertex middle = vertexAt(nodeToWorld, centre, color);
    std::vector<DrawVertex> triangles;
    // Each neighbouring pair of outline points makes one triangle with the centre. A centred 25 %
    // gives (0.5, 1), (1, 1), (1, 0.5), so two triangles.
    triangles.reserve((outline.size() - 1) * 3);
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        triangles.push_back(middle);
        triangles.push_back(vertexAt(nodeToWorld, outline[i], color));
        triangles.push_back(vertexAt(nodeToWorld, outline[i + 1], color));
    }
    list.addTriangles(m_sprite->getTexture(), m_sprite->getBlendFunc(), triangles);
}

}  // namespace eng
