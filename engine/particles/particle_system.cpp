/*
 * Emits, ages and draws particles from a description that is read from a property list or given
 * directly. Each update first moves the living particles and drops the expired ones, then emits
 * new ones from a fractional credit that carries over between frames. Their starting values and
 * rates of change are fixed at emission from the settings and a seeded random sequence, so later
 * setter calls affect only new particles. draw turns what is alive into one quad per particle.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "engine/files/file_utils.h"
#include "engine/formats/particle_plist.h"
#include "engine/render/draw_list.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture.h"

namespace eng {

namespace {

// A fixed seed, so each system plays the same random sequence unless setRandomSeed is called.
constexpr std::uint32_t kDefaultSeed = 1;

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F clampColor(const Color4F& c)
{
    return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

// Rounds to nearest, so 0.5 becomes 127.5 and then 128. The clamp keeps values outside 0 to 1 from
// wrapping round in the byte.
std::uint8_t toByte(float v)
{
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

}  // namespace

ParticleSystem::ParticleSystem() : m_random(kDefaultSeed) {}

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(std::string_view path)
{
    FileUtils* files = FileUtils::get();
    const std::optional<std::string> text = files ? files->getStringFromFile(path) : std::nullopt;
    if (!text) {
        return nullptr;
    }
    const std::optional<ParticleDescription> description = readParticlePlist(*text);
    return description ? createWithDescription(*description) : nullptr;
}

ParticleSystem* ParticleSystem::createWithDescription(const ParticleDescription& description)
{
    return createAutoreleased(new ParticleSystem,
                              [&](ParticleSystem& p) { return p.initWithDescription(description); });
}

bool ParticleSystem::initWithDescription(const ParticleDescription& description)
{
    if (!init()) {
        return false;
    }
    m_settings = description;
    // A negative count would turn into a huge number in the casts to size_t here and in update.
    m_settings.maxParticles = std::max(0, m_settings.maxParticles);
    m_particles.reserve(static_cast<std::size_t>(m_settings.maxParticles));
    if (const SpriteFrameCache* frames = SpriteFrameCache::get(); frames && !m_settings.texture.empty()) {
        setSpriteFrame(frames->getSpriteFrameByName(m_settings.texture));
    }
    scheduleUpdate();
    return true;
}

void ParticleSystem::setRandomSeed(std::uint32_t seed)
{
    m_random.seed(seed);
}

// Maps one draw evenly onto -1 to 1: the generator's smallest value gives -1, its largest 1. A
// setting of 10 with a variance of 3 thus ends up between 7 and 13.
float ParticleSystem::spread()
{
    const auto span = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
    return static_cast<float>((m_random() - std::minstd_rand::min()) / span * 2.0 - 1.0);
}

void ParticleSystem::stopSystem()
{
    // Ends emission only; update goes on moving and ageing the particles already alive.
    m_active = false;
    m_emitAccumulator = 0;
}

void ParticleSystem::resetSystem()
{
    // Starts emission over at once with no particles. The random sequence is not rewound, so a
    // second run differs from the first unless it is seeded again.
    m_particles.clear();
    m_active = true;
    m_elapsed = 0;
    m_emitAccumulator = 0;
}

void ParticleSystem::setLife(float seconds)
{
    m_settings.life = std::max(0.0f, seconds);
}

void ParticleSystem::setStartSize(float size)
{
    m_settings.startSize = std::max(0.0f, size);
}

void ParticleSystem::setEndSize(float size)
{
    m_settings.endSize = std::max(0.0f, size);
}

void ParticleSystem::setStartColor(const Color4F& color)
{
    m_settings.startColor = clampColor(color);
}

void ParticleSystem::setEndColor(const Color4F& color)
{
    m_settings.endColor = clampColor(color);
}

void ParticleSystem::setEmissionRate(float perSecond)
{
    m_settings.emissionRate = std::max(0.0f, perSecond);
}

void ParticleSystem::setTextureWithRect(Texture* texture, const Rect& texels)
{
    m_texture = texture;
    m_textureRect = texels;
}

void ParticleSystem::setSpriteFrame(SpriteFrame* frame)
{
    if (frame) {
        setTextureWithRect(frame->getTexture(), frame->getRect());
    }
}

// Gives the place in the node's own space. Outside Relative mode the node's movement since
// emission is taken off again, so particles stay behind: emitted at offset 5 with the node at x
// 100, a particle reads -25 once the node is at 130, which is still 105 in the parent. An index
// out of range gives the origin.
Vec2 ParticleSystem::getParticlePosition(std::size_t index) const
{
    if (index >= m_particles.size()) {
        return {};
    }
    const Particle& p = m_particles[index];
    if (m_settings.positionMode == ParticlePositionMode::Relative) {
        return p.position;
    }
    return p.position + (p.origin - getPosition());
}

void ParticleSystem::emitOne()
{
    const ParticleDescription& s = m_settings;
    const float life = s.life + s.lifeVariance * spread();
    const Vec2 offset{s.positionVariance.x * spread(), s.positionVariance.y * spread()};
    const float angle = (s.angle + s.angleVariance * spread()) * std::numbers::pi_v<float> / 180.0f;
    const float speed = s.speed + s.speedVariance * spread();
    const float startSize = std::max(0.0f, s.startSize + s.startSizeVariance * spread());
    const float endSize = std::max(0.0f, s.endSize + s.endSizeVariance * spread());
    const float startSpin = s.startSpin + s.startSpinVariance * spread();
    const float endSpin = s.endSpin + s.endSpinVariance * spread();
    // Braces evaluate their elements from left to right, so the four draws fall to r, g, b and a
    // in a fixed order; function arguments would not promise that.
    const Color4F start = clampColor({s.startColor.r + s.startColorVariance.r * spread(),
                                      s.startColor.g + s.startColorVariance.g * spread(),
                                      s.startColor.b + s.startColorVariance.b * spread(),
                                      s.startColor.a + s.startColorVariance.a * spread()});
    const Color4F end = clampColor({s.endColor.r + s.endColorVariance.r * spread(),
                                    s.endColor.g + s.endColorVariance.g * spread(),
                                    s.endColor.b + s.endColorVariance.b * spread(),
                                    s.endColor.a + s.endColorVariance.a * spread()});
    // Every draw above happens whatever the outcome, so the sequence stays in step.
    if (!(life > 0)) {
        // The rates below divide by life. Written as a negation, the test turns away NaN as well
        // as zero and less.
        return;
    }
    Particle p;
    p.position = offset;
    p.origin = getPosition();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.timeLeft = life;
    p.size = startSize;
    // Change per second, so the end value is reached as life runs out: from 10 to 4 over 2 s is
    // -3.
    p.sizeDelta = (endSize - startSize) / life;
    p.spin = startSpin;
    p.spinDelta = (endSpin - startSpin) / life;
    p.color = start;
    p.colorDelta = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt)
{
    // Also turns away NaN, which would otherwise spread into every particle.
    if (!(dt > 0)) {
        return;
    }
    const Vec2 gravity = m_settings.gravity;
    // Runs before emission, so a new particle keeps its full life and its starting place until the
    // next update.
    for (Particle& p : m_particles) {
        p.timeLeft -= dt;
        // Velocity changes first and the new value moves the particle; swapping the two lines
        // would alter the paths.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.spin += p.spinDelta * dt;
        p.color = clampColor({p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                              p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt});
    }
    // Keeps the survivors in emission order, so drawing order never depends on timing quirks.
    std::erase_if(m_particles, [](const Particle& p) { return p.timeLeft <= 0; });

    if (!m_active) {
        return;
    }
    const auto capacity = static_cast<std::size_t>(m_settings.maxParticles);
    if (m_settings.emissionRate > 0) {
        // Counts particles owed, fractions included: at 50 per second a frame of 0.03 s adds 1.5,
        // so one is emitted and 0.5 carries over.
        m_emitAccumulator += dt * m_settings.emissionRate;
        // A long frame must not build up a burst larger than the emitter holds.
        m_emitAccumulator = std::min(m_emitAccumulator, static_cast<float>(capacity) + 1.0f);
        while (m_emitAccumulator >= 1.0f && m_particles.size() < capacity) {
            emitOne();
            // Paid even when emitOne added nothing because the life came out at zero or less;
            // otherwise the loop might never end.
            m_emitAccumulator -= 1.0f;
        }
        if (m_particles.size() >= capacity) {
            // While full, at most one particle stays owed, so slots that come free are not filled
            // by a burst saved up in the meantime.
            m_emitAccumulator = std::min(m_emitAccumulator, 1.0f);
        }
    }
    m_elapsed += dt;
    // A negative duration emits without end. The test follows emission, so a duration of 0 still
    // gets one update's worth.
    if (m_settings.duration >= 0 && m_elapsed >= m_settings.duration) {
        stopSystem();
    }
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& nodeToWorld)
{
    if (m_particles.empty()) {
        return;
    }
    // The whole texture is used unless there is a texture and a rectangle with a real size, which
    // also avoids dividing by zero.
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    if (m_texture && m_texture->getPixelsWide() > 0 && m_texture->getPixelsHigh() > 0 &&
        m_textureRect.size.width > 0 && m_textureRect.size.height > 0) {
        const float w = static_cast<float>(m_texture->getPixelsWide());
        const float h = static_cast<float>(m_texture->getPixelsHigh());
        // Texels to fractions: x from 64 to 96 in a texture 256 wide gives u from 0.25 to 0.375.
        uvMin = {m_textureRect.getMinX() / w, m_textureRect.getMinY() / h};
        uvMax = {m_textureRect.getMaxX() / w, m_textureRect.getMaxY() / h};
    }
    const BlendFunc blend = m_settings.additive ? BlendFunc::Additive : BlendFunc::AlphaNonPremultiplied;
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        const Particle& p = m_particles[i];
        const Vec2 centre = getParticlePosition(i);
        const float half = p.size * 0.5f;
        const float spin = -p.spin * std::numbers::pi_v<float> / 180.0f;  // clockwise, as nodes turn
        // Half the size is folded into the sine and cosine, so corners at -1 and 1 are turned and
        // scaled in one step. Size 10 without spin puts them 5 from the centre on each axis.
        const float c = std::cos(spin) * half;
        const float s = std::sin(spin) * half;
        const Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)};
        const auto corner = [&](float x, float y, float u, float v) {
            const Vec2 local{centre.x + x * c - y * s, centre.y + x * s + y * c};
            return DrawVertex{nodeToWorld.apply(local), {u, v}, color};
        };
        // The corners at y -1 take the larger v and those at y 1 the smaller, because texel rows
        // count downwards while y grows upwards.
        const DrawVertex corners[4] = {
            corner(-1, -1, uvMin.x, uvMax.y),
            corner(1, -1, uvMax.x, uvMax.y),
            corner(1, 1, uvMax.x, uvMin.y),
            corner(-1, 1, uvMin.x, uvMin.y),
        };
        list.addQuad(m_texture.get(), blend, corners);
    }
}

}  // namespace eng
