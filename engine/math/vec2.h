/*
 * Provides the two-component float vector and its arithmetic; methods return new values, except
 * the compound assignments, which change the vector in place.
 */
#pragma once

#include <cmath>

namespace eng {

/// A point or a vector in scene units.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 zero() { return {}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, with no tolerance for rounding.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; when comparing distances, square the limit too, so a radius of 5 is
    // tested against 25.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float distanceSquared(Vec2 o) const { return (*this - o).lengthSquared(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    /// The zero vector stays zero instead of becoming NaN.
    Vec2 normalized() const
    {
        const float len = length();
        // For example, (3, 4) has length 5 and becomes (0.6, 0.8).
        return len > 0 ? Vec2{x / len, y / len} : Vec2{};
    }
};

// Lets the scalar stand on the left as well.
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace eng
