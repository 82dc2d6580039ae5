/*
 * Defines plain colour values and the blend settings used when drawing. Equality compares every
 * field, and the defaults are white, opaque and ordinary alpha blending.
 */
#pragma once

#include <cstdint>

namespace eng {

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    // Only declared here, because the type is still incomplete inside its own body; the inline
    // definitions follow the struct.
    static const Color3B White;
    static const Color3B Black;
    constexpr bool operator==(const Color3B&) const = default;
};
inline constexpr Color3B Color3B::White{255, 255, 255};
inline constexpr Color3B Color3B::Black{0, 0, 0};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static const Color4B White;
    static const Color4B Black;
    constexpr bool operator==(const Color4B&) const = default;
};
inline constexpr Color4B Color4B::White{255, 255, 255, 255};
inline constexpr Color4B Color4B::Black{0, 0, 0, 255};

/// Channels in 0..1 (particles).
struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color4F&) const = default;
};

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusDstColor };

// The result is source * src + destination * dst.
struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    static const BlendFunc AlphaNonPremultiplied;
    static const BlendFunc AlphaPremultiplied;
    static const BlendFunc Additive;
    constexpr bool operator==(const BlendFunc&) const = default;
};
// Source colour is scaled by its alpha while blending.
inline constexpr BlendFunc BlendFunc::AlphaNonPremultiplied{BlendFactor::SrcAlpha,
                                                             BlendFactor::OneMinusSrcAlpha};
// For colours already multiplied by their alpha, so the source is taken as it is.
inline constexpr BlendFunc BlendFunc::AlphaPremultiplied{BlendFactor::One,
                                                          BlendFactor::OneMinusSrcAlpha};
// Keeps the whole destination and adds light to it, so overlaps get brighter.
inline constexpr BlendFunc BlendFunc::Additive{BlendFactor::SrcAlpha, BlendFactor::One};

}  // namespace eng
