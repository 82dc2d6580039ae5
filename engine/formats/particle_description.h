#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vec2.h"

namespace eng {

/// Whether living particles move with their emitter.
enum class ParticlePositionMode {
    Free,      // particles stay where they were emitted when the emitter moves
    Relative,  // particles keep their offset from the emitter and follow it
};

/// The fields of a particle emitter file. Times in seconds, distances in scene
/// units, angles in degrees (0 along +x, counter-clockwise), colours in 0..1.
/// Every "…Variance" spreads its value uniformly by ± that amount per particle.
struct ParticleDescription {
    int maxParticles = 50;
    float duration = -1;  // emission time; negative emits until stopped
    float emissionRate = 10;  // particles per second
    float life = 1;
    float lifeVariance = 0;
    float angle = 90;
    float angleVariance = 0;
    float speed = 0;
    float speedVariance = 0;
    Vec2 gravity;
    Vec2 positionVariance;
    float startSize = 8;
    float startSizeVariance = 0;
    float endSize = 8;
    float endSizeVariance = 0;
    float startSpin = 0;
    float startSpinVariance = 0;
    float endSpin = 0;
    float endSpinVariance = 0;
    Color4F startColor;
    Color4F startColorVariance{0, 0, 0, 0};
    Color4F endColor;
    Color4F endColorVariance{0, 0, 0, 0};
    std::string texture;  // sprite frame name; empty draws flat squares
    bool additive = false;
    ParticlePositionMode positionMode = ParticlePositionMode::Free;

    bool operator==(const ParticleDescription&) const = default;
};

}  // namespace eng
