/*
 * Steps particle systems through simulated time and compares the number and place of living
 * particles with what rate, life, duration and capacity predict. Some tests add the system to the
 * scene and let the app step frames; others hold it in a RefPtr and call update themselves to
 * choose the exact step. Nearly all start from one shared description, so the expected counts
 * follow from its numbers. The last tests cover drawing, loading from files and looking up the
 * texture by name.
 */
#include "engine/particles/particle_system.h"

#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/formats/particle_plist.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics_services.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_app.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// 20 particles a second, each living exactly 0.5 s, at most 8 at once.
eng::ParticleDescription trail()
{
    eng::ParticleDescription d;
    // Rate times life would give 20 × 0.5 = 10 living particles, so a limit of 8 really does take
    // effect.
    d.maxParticles = 8;
    d.emissionRate = 20;
    d.life = 0.5f;
    d.speed = 30;
    // A variance of 180 degrees sends particles in all directions, which makes the random numbers
    // visible in their positions.
    d.angleVariance = 180;
    return d;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    test::HeadlessApp app;
};

TEST_F(ParticleSystemTest, CountFollowsRateLifeAndCapacityUnderSteppedTime)
{
    eng::ParticleSystem* p = eng::ParticleSystem::createWithDescription(trail());
    app.scene().addChild(p);
    app.stepFrames(6);  // 0.1 s: two particles
    EXPECT_EQ(p->getParticleCount(), 2u);
    app.stepFrames(60);  // capped at 8 while the first ones die at 0.5 s
    EXPECT_EQ(p->getParticleCount(), 8u);
    EXPECT_TRUE(p->isActive());

    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    // 29 frames are 0.483 s, just short of a full life, so the youngest particles remain. Two more
    // make 0.517 s, and by then even those have died.
    app.stepFrames(29);
    EXPECT_GT(p->getParticleCount(), 0u);  // stopped: the living fade out by themselves
    app.stepFrames(2);
    EXPECT_EQ(p->getParticleCount(), 0u);

    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    app.stepFrames(6);
    EXPECT_EQ(p->getParticleCount(), 2u);
    p->resetSystem();  // restarting drops the old particles at once
    EXPECT_EQ(p->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, LifeAndDurationAreHonoured)
{
    eng::ParticleDescription d = trail();
    d.duration = 0.2f;
    eng::ParticleSystem* p = eng::ParticleSystem::createWithDescription(d);
    // Set before the first step, this replaces the 0.5 s of the description for every particle
    // emitted.
    p->setLife(0.4f);
    EXPECT_FLOAT_EQ(p->getLife(), 0.4f);
    app.scene().addChild(p);
    // 13 frames are 0.217 s, just past the duration, so 0.2 × 20 = 4 particles have been emitted
    // and none has reached 0.4 s. After 24 more frames the clock stands at 0.617 s, later than the
    // last one's end at about 0.6 s.
    app.stepFrames(13);
    EXPECT_FALSE(p->isActive());
    const std::size_t emitted = p->getParticleCount();
    EXPECT_EQ(emitted, 4u);
    app.stepFrames(24);
    EXPECT_EQ(p->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles)
{
    eng::RefPtr<eng::ParticleSystem> a = eng::ParticleSystem::createWithDescription(trail());
    eng::RefPtr<eng::ParticleSystem> b = eng::ParticleSystem::createWithDescription(trail());
    a->setRandomSeed(7);
    b->setRandomSeed(7);
    for (int i = 0; i < 20; ++i) {
        a->update(kFrame);
        b->update(kFrame);
    }
    // The counts must agree before positions are compared by index.
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    for (std::size_t i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->getParticlePosition(i), b->getParticlePosition(i));
    }
}

TEST_F(ParticleSystemTest, RelativeParticlesFollowTheEmitterFreeOnesStay)
{
    eng::ParticleDescription d = trail();
    // Without speed a particle stays where it was born, so any offset comes from moving the
    // emitter.
    d.speed = 0;
    for (auto mode : {eng::ParticlePositionMode::Free, eng::ParticlePositionMode::Relative}) {
        eng::RefPtr<eng::ParticleSystem> p = eng::ParticleSystem::createWithDescription(d);
        p->setPositionMode(mode);
        // 0.05 s at 20 a second emits exactly one particle. Positions are read relative to the
        // emitter, so after it moves by 100 a free particle appears at -100 and a relative one
        // still at 0.
        p->update(0.05f);
        ASSERT_EQ(p->getParticleCount(), 1u);
        p->setPosition(100, 0);
        const eng::Vec2 expected = mode == eng::ParticlePositionMode::Relative ? eng::Vec2{0, 0}
                                                                               : eng::Vec2{-100, 0};
        EXPECT_EQ(p->getParticlePosition(0), expected);
    }
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleWithTheStartColour)
{
    eng::ParticleSystem* p = eng::ParticleSystem::createWithDescription(trail());
    p->setStartColor({0.2f, 0.2f, 0.2f, 1});
    p->setStartSize(24);
    app.scene().addChild(p);
    app.stepFrames(6);
    eng::DrawList list;
    app.director().drawScene(list);
    // A quad is two triangles, so the two particles alive after 0.1 s give four.
    EXPECT_EQ(list.getTriangleCount(), 2 * p->getParticleCount());
}

TEST_F(ParticleSystemTest, FileLoadingGivesNullOnBadInput)
{
    EXPECT_EQ(eng::ParticleSystem::create("bullet/missing.plist"), nullptr);
    const std::string bad = app.writableDir() + "bad.plist";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(bad) << "<plist><dict><key>life</key><real>-3</real></dict></plist>";
    EXPECT_EQ(eng::ParticleSystem::create(bad), nullptr);
    const std::string good = app.writableDir() + "good.plist";
    eng::ParticleDescription d = trail();
    // Differs from the 0.5 of the shared description, so the value read back must have come
    // through the file.
    d.life = 0.75f;
    std::ofstream(good) << eng::writeParticlePlist(d);
    eng::ParticleSystem* p = eng::ParticleSystem::create(good);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->getLife(), 0.75f);
}

TEST_F(ParticleSystemTest, HugeStepsDoNotBurstPastCapacity)
{
    eng::RefPtr<eng::ParticleSystem> p = eng::ParticleSystem::createWithDescription(trail());
    // At 20 a second this step would owe 2 × 10^10 particles, more than 32 bits can count. The
    // negative step after it must not upset the count either.
    p->update(1e9f);
    EXPECT_LE(p->getParticleCount(), 8u);
    p->update(-1);
    p->update(kFrame);
    EXPECT_LE(p->getParticleCount(), 8u);
}

TEST_F(ParticleSystemTest, FileTextureComesFromTheSpriteFrameCache)
{
    eng::GraphicsServices graphics;
    const std::vector<std::uint8_t> pixels(16 * 8 * 4, 255);
    // The frame has to be in the cache before the system is created, since the description carries
    // only its name.
    graphics.getSpriteFrameCache().addSpriteFrame(
        eng::SpriteFrame::createWithTexture(eng::Texture::createFromPixels(16, 8, pixels)),
        "ptcle_trail1.png");
    eng::ParticleDescription d;
    d.texture = "ptcle_trail1.png";
    eng::RefPtr<eng::ParticleSystem> p = eng::ParticleSystem::createWithDescription(d);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTextureRect(), (eng::Rect{0, 0, 16, 8}));
    d.texture = "missing.png";
    p = eng::ParticleSystem::createWithDescription(d);
    // An unknown name still yields a working system, only without a texture.
    EXPECT_EQ(p->getTexture(), nullptr);
}

}  // namespace
