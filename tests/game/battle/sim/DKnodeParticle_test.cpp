/*
 * Exercises the pool of particle emitters that draw trails behind bullets. A trail starts through
 * showParticle() or through a bullet's "_p" frame event, takes its looks from a colour kind and a
 * variant, and follows a bone until its bullet rests or is hidden. Stopping ends the emission, but
 * particles already in the air fade on, and the search prefers emitters whose particles are gone.
 * SetUp writes the trail file and the sheet before it creates the pool, whose default life comes
 * from that file.
 */
#include "game/battle/sim/DKnodeParticle.h"

#include <gtest/gtest.h>

#include "engine/armature/bone.h"
#include "engine/formats/particle_description.h"
#include "engine/formats/particle_plist.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKparticle.h"
#include "tests/game/battle/sim/bulletTestKit.h"

namespace {

using bullettest::BulletTest;

// Differs from the 0.4 s of the grey trail, so a test can tell a restored life from one left over
// from an earlier use.
constexpr float kFileLife = 0.8f;

/// The bullet stage plus the trail file and sheet, and the battle's
/// particle pool on the stage.
class DKnodeParticleTest : public BulletTest {
protected:
    void SetUp() override
    {
        BulletTest::SetUp();
        eng::ParticleDescription d;
        d.life = kFileLife;
        d.emissionRate = 60;
        d.maxParticles = 40;
        // The file asks for additive blending and a red start colour, while the tests expect
        // normal blending and white. That shows the pool sets these values itself instead of
        // keeping what it loaded.
        d.additive = true;
        d.startColor = {1, 0, 0, 1};
        assets.writeText("bullet/ptcle_bulltrail1.plist", eng::writeParticlePlist(d));
        eng::SheetPlistFrame one;
        one.name = "ptcle_trail1.png";
        one.rect = {0, 0, 8, 8};
        one.sourceSize = {8, 8};
        eng::SheetPlistFrame two;
        two.name = "ptcle_trail2.png";
        // The two frames differ in place and size, so a texture rectangle is enough to tell which
        // one an emitter uses.
        two.rect = {8, 0, 16, 16};
        two.sourceSize = {16, 16};
        test::writeSheet(assets, "bullet/ptcle_sheet", {32, 16},
                         {{one, {255, 255, 255, 255}}, {two, {200, 200, 200, 255}}});
        particles = DKnodeParticle::create(sReport{});
        ASSERT_NE(particles.get(), nullptr);
        stage->addChild(particles.get(), 8);
    }
    void TearDown() override
    {
        // Drops the fixture's own reference before the base class tears down the stage that the
        // pool hangs on.
        particles.reset();
        BulletTest::TearDown();
    }
    eng::Rect frameRect(const char* name) const
    {
        // The name must be one of the two frames that SetUp put into the sheet.
        return eng::SpriteFrameCache::get()->getSpriteFrameByName(name)->getRect();
    }

    eng::RefPtr<DKnodeParticle> particles;
};

}  // namespace

TEST_F(DKnodeParticleTest, BuildsThirtyQuietEmittersThatFollowTheirEmitter)
{
    EXPECT_EQ(DKnodeParticle::current(), particles.get());
    EXPECT_FLOAT_EQ(particles->getDefaultLife(), kFileLife);
    for (int i = 0; i < DKnodeParticle::kPoolSize; ++i) {
        DKparticle* p = particles->getParticle(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getTag(), i);
        EXPECT_FALSE(p->isActive());
        EXPECT_FALSE(p->isBlendAdditive());
        EXPECT_EQ(p->getStartColor(), (eng::Color4F{1, 1, 1, 1}));
        EXPECT_EQ(p->getPositionMode(), eng::ParticlePositionMode::Relative);
    }
}

TEST_F(DKnodeParticleTest, ColourKindAndVariantPickTheTrail)
{
    DKbullet* shot =
        pool->fireBullet(bullettest::kTravel, {100, 100}, eng::Vec2{400, 100}, nullptr);
    ASSERT_NE(shot, nullptr);
    eng::Bone* bull = shot->getBone("bull");
    ASSERT_NE(bull, nullptr);
    struct Case {
        int colourKind;
        int variant;
        eng::Color4F colour;
        float size;
        const char* frame;
        float life;
    };
    // Variant 1 picks the large frame at size 24 and variant 2 the small frame at size 8; variants
    // 0 and 5 share the small frame at size 14. Kinds 2 and 7 likewise share the half-transparent
    // grey, so a code without a look of its own ends up with the same result as the last choice.
    // The grey kinds shorten the life to 0.4 s, while kinds 0 and 1 keep the life from the file.
    const Case cases[] = {
        {0, 1, {1, 1, 1, 1}, 24, "ptcle_trail2.png", kFileLife},
        {1, 2, {0.2f, 0.2f, 0.2f, 1}, 8, "ptcle_trail1.png", kFileLife},
        {2, 0, {0.5f, 0.5f, 0.5f, 0.4f}, 14, "ptcle_trail1.png", 0.4f},
        {7, 5, {0.5f, 0.5f, 0.5f, 0.4f}, 14, "ptcle_trail1.png", 0.4f},
    };
    for (const Case& c : cases) {
        DKparticle* p = particles->showParticle(bull, c.colourKind, c.variant);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getStartColor(), c.colour) << c.colourKind;
        EXPECT_FLOAT_EQ(p->getStartSize(), c.size) << c.variant;
        EXPECT_EQ(p->getTextureRect(), frameRect(c.frame)) << c.variant;
        EXPECT_FLOAT_EQ(p->getLife(), c.life) << c.colourKind;
        EXPECT_TRUE(p->isActive());
        EXPECT_EQ(p->getTarget(), bull);
        p->deactivate();
    }
}

TEST_F(DKnodeParticleTest, AShortGreyTrailGivesTheFileLifeBackOnItsNextUse)
{
    DKbullet* shot =
        pool->fireBullet(bullettest::kTravel, {100, 100}, eng::Vec2{400, 100}, nullptr);
    ASSERT_NE(shot, nullptr);
    DKparticle* grey = particles->showParticle(shot->getBone("bull"), 2, 0);
    ASSERT_EQ(grey, particles->getParticle(0));
    frames(10);
    grey->deactivate();
    // The wait has to outlast the 0.4 s life. An emitter with particles left would be passed over
    // and the next request would return a different one.
    frames(40);  // its last particles are gone
    ASSERT_EQ(grey->getParticleCount(), 0u);
    // The cursor still rests on emitter 0, so the same object is reused. Its life has to be set
    // again on this use, or the 0.4 s of the grey trail would carry over to the white one.
    DKparticle* white = particles->showParticle(shot->getBone("bull"), 0, 0);
    EXPECT_EQ(white, grey);
    EXPECT_FLOAT_EQ(white->getLife(), kFileLife);
}

TEST_F(DKnodeParticleTest, FreeSearchSkipsBusyEmittersAndGivesUpAfterOneRound)
{
    DKbullet* shot =
        pool->fireBullet(bullettest::kTravel, {100, 100}, eng::Vec2{400, 100}, nullptr);
    eng::Bone* bull = shot->getBone("bull");
    DKparticle* first = particles->showParticle(bull, 0, 0);
    frames(5);
    first->deactivate();  // stopped, but its particles still fade
    ASSERT_GT(first->getParticleCount(), 0u);
    // Under the cursor and still fading: passed over for the next one.
    DKparticle* second = particles->showParticle(bull, 0, 0);
    EXPECT_EQ(second, particles->getParticle(1));
    // No frame runs from here on, so emitter 0 keeps its fading particles while emitters 2 to 29
    // are taken.
    for (int i = 2; i < DKnodeParticle::kPoolSize; ++i) {
        ASSERT_EQ(particles->showParticle(bull, 0, 0), particles->getParticle(i));
    }
    // Round again: only the fading first one is not emitting.
    EXPECT_EQ(particles->showParticle(bull, 0, 0), first);
    // Now all thirty are emitting. The search stops after one round with null, and showParticle()
    // passes that null on, so callers must be ready to go without a trail.
    EXPECT_EQ(particles->get(), nullptr);
    EXPECT_EQ(particles->showParticle(bull, 0, 0), nullptr);
}

TEST_F(DKnodeParticleTest, TrailEventFollowsTheBoneAndStopsWithItsBullet)
{
    DKbullet* shot =
        pool->fireBullet(bullettest::kTravel, {100, 100}, eng::Vec2{400, 100}, nullptr);
    ASSERT_NE(shot, nullptr);
    // The digits after "_p" are the colour kind and the variant: "_p12" means kind 1, variant 2,
    // hence the dark grey, size 8 and the small frame checked below.
    shot->frameEvent = "_p12";
    shot->onCcsEvent(shot);
    DKparticle* trail = shot->getParticle();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getStartColor(), (eng::Color4F{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_FLOAT_EQ(trail->getStartSize(), 8.0f);
    EXPECT_EQ(trail->getTextureRect(), frameRect("ptcle_trail1.png"));

    frames(6);
    eng::Bone* bull = shot->getBone("bull");
    const eng::Vec2 expected = bull->getPositionInArmature() + shot->getPosition();
    // The bullet may have taken its step of this frame (10 units) after the trail's.
    EXPECT_NEAR(trail->getPositionX(), expected.x, 10.5f);
    EXPECT_NEAR(trail->getPositionY(), expected.y, 1e-3f);
    // The bullet flies at y 100 and its "bull" bone sits 5 units higher, so the trail follows the
    // bone and not the bullet's origin.
    EXPECT_NEAR(trail->getPositionY(), 105.0f, 1e-3f);
    ASSERT_GT(trail->getParticleCount(), 0u);

    // Recycled mid-flight: the trail stops at once, its particles fade on.
    shot->deactivate();
    EXPECT_FALSE(trail->isActive());
    EXPECT_EQ(trail->getTarget(), nullptr);
    EXPECT_GT(trail->getParticleCount(), 0u);
    // Kind 1 keeps the file's life of 0.8 s, so this takes a longer wait than the grey trail
    // needs.
    frames(60);
    EXPECT_EQ(trail->getParticleCount(), 0u);
}

TEST_F(DKnodeParticleTest, AHiddenTargetEndsTheTrailByItself)
{
    DKbullet* shot =
        pool->fireBullet(bullettest::kTravel, {100, 100}, eng::Vec2{400, 100}, nullptr);
    DKparticle* trail = particles->showParticle(shot->getBone("bull"), 1, 0);
    ASSERT_NE(trail, nullptr);
    frames(2);
    // Hiding the bullet skips its deactivate(), so nothing tells the trail to stop. The trail has
    // to notice the hidden target in its own update, which is why one more frame runs before the
    // check.
    shot->setVisible(false);
    frames(1);
    EXPECT_FALSE(trail->isActive());
    EXPECT_EQ(trail->getTarget(), nullptr);
    shot->setVisible(true);
}

TEST_F(DKnodeParticleTest, AStoppedTrailHandedToAnotherBulletIsLeftAlone)
{
    DKbullet* a = pool->fireBullet(bullettest::kTravel, {100, 100}, eng::Vec2{400, 100}, nullptr);
    DKbullet* b = pool->fireBullet(bullettest::kTravel, {100, 300}, eng::Vec2{400, 300}, nullptr);
    a->frameEvent = "_p0";
    a->onCcsEvent(a);
    DKparticle* trail = a->getParticle();
    ASSERT_NE(trail, nullptr);
    trail->deactivate();  // gone by itself
    // Lets the old particles die, so that the search hands out this same emitter again.
    frames(60);
    DKparticle* reused = particles->showParticle(b->getBone("bull"), 0, 0);
    ASSERT_EQ(reused, trail);
    // Bullet a started this emitter and may still refer to it. Ending a must therefore depend on
    // whom the trail follows now, or b would lose its trail.
    a->deactivate();  // must not stop b's trail
    EXPECT_TRUE(reused->isActive());
    EXPECT_EQ(reused->getTarget(), b->getBone("bull"));
}
