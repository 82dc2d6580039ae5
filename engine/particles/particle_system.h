#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/formats/particle_description.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"

namespace eng {

class SpriteFrame;
class Texture;

/// A quad particle emitter. It emits from its own position; particles live
/// in its parent's space (Free) or move along with it (Relative).
///
/// A file's `texture` names a sprite frame looked up in the sprite-frame
/// cache at creation; when it is not cached the emitter draws flat squares
/// until given a texture.
///
/// It runs in its per-frame update, which it schedules once at creation; the
/// game may unschedule and reschedule it. Randomness comes from the emitter's
/// own seeded generator, so a seed and a sequence of steps always give the
/// same particles and leave gameplay randomness alone.
class ParticleSystem : public Node {
public:
    /// Reads a particle file through the file utilities. Autoreleased; nullptr
    /// when the file is missing or malformed.
    [[nodiscard]] static ParticleSystem* create(std::string_view path);
    /// Autoreleased.
    [[nodiscard]] static ParticleSystem* createWithDescription(const ParticleDescription& description);

    ~ParticleSystem() override;

    // eng::Node
    /// Ages, moves and drops particles, then emits new ones while active.
    void update(float dt) override;

    /// Stops emitting; living particles age and fade out by themselves.
    void stopSystem();
    /// Drops every particle and starts a fresh emission period.
    void resetSystem();
    /// Still emitting: not stopped and within the emission duration.
    bool isActive() const { return m_active; }
    std::size_t getParticleCount() const { return m_particles.size(); }

    /// Seconds a new particle lives (before its variance).
    void setLife(float seconds);
    float getLife() const { return m_settings.life; }
    void setStartSize(float size);
    float getStartSize() const { return m_settings.startSize; }
    void setEndSize(float size);
    float getEndSize() const { return m_settings.endSize; }
    void setStartColor(const Color4F& color);
    const Color4F& getStartColor() const { return m_settings.startColor; }
    void setEndColor(const Color4F& color);
    const Color4F& getEndColor() const { return m_settings.endColor; }
    void setEmissionRate(float perSecond);
    float getEmissionRate() const { return m_settings.emissionRate; }

    /// The texture region every particle shows; texels with a top-left origin.
    /// nullptr draws flat squares.
    void setTextureWithRect(Texture* texture, const Rect& texels);
    /// The frame's texture and rectangle (an atlas frame's rotation is not applied).
    void setSpriteFrame(SpriteFrame* frame);
    Texture* getTexture() const { return m_texture.get(); }
    const Rect& getTextureRect() const { return m_textureRect; }
    void setBlendAdditive(bool additive) { m_settings.additive = additive; }
    bool isBlendAdditive() const { return m_settings.additive; }
    void setPositionMode(ParticlePositionMode mode) { m_settings.positionMode = mode; }
    ParticlePositionMode getPositionMode() const { return m_settings.positionMode; }

    void setRandomSeed(std::uint32_t seed);
    /// The settings in force, as read from the file and changed since.
    const ParticleDescription& getSettings() const { return m_settings; }

    /// Centre of living particle `index` in this node's space (tests, debugging).
    Vec2 getParticlePosition(std::size_t index) const;

protected:
    ParticleSystem();
    bool initWithDescription(const ParticleDescription& description);

    // eng::Node
    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Vec2 position;  // from the emitter at emission, in this node's space
        Vec2 origin;    // the emitter's position in its parent at emission
        Vec2 velocity;
        float timeLeft = 0;
        float size = 0;
        float sizeDelta = 0;
        float spin = 0;
        float spinDelta = 0;
        Color4F color;
        Color4F colorDelta;
    };

    void emitOne();
    float spread();  // uniform in -1..1

    ParticleDescription m_settings;
    std::vector<Particle> m_particles;
    RefPtr<Texture> m_texture;
    Rect m_textureRect;
    std::minstd_rand m_random;
    float m_emitAccumulator = 0;
    float m_elapsed = 0;
    bool m_active = true;
};

}  // namespace eng
