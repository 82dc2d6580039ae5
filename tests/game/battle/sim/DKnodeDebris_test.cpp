/*
 * Drives a pool of debris sprites through a headless app and checks which sprite each call takes,
 * what it shows and when it disappears. The fixture writes solid-colour pictures to a temporary
 * folder, starts the app on that folder and puts the pool in the scene. Tests then alternate show
 * calls with stepped frames, because scale, opacity and visibility change only as the app
 * advances. The cursor links the calls: each successful show uses the sprite under it and moves it
 * on, so earlier calls decide which sprite comes next.
 */
#include "game/battle/sim/DKnodeDebris.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/ref_ptr.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

// Sixty steps make one second, so frames(30) advances half a second.
constexpr float kFrame = 1.0f / 60;

class DKnodeDebrisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pictures go to disk before the app and the pool are built, because the pool preloads
        // some of them when it is created.
        const eng::Color4B grey{90, 90, 90, 255};
        for (const char* name :
             {"zboom1_d1.png", "zboom2_d1.png", "zboom3_d1.png", "boom1_d1.png"}) {
            ASSERT_TRUE(test::writeSolidPng(assets, std::string("debris/") + name, 12, 8, grey));
        }
        ASSERT_TRUE(test::writeSolidPng(assets, "bullet/boom6_d1.png", 20, 10, grey));
        app = std::make_unique<test::HeadlessApp>(eng::Size{1280, 720}, assets.path());
        debris = DKnodeDebris::create(sReport{});
        ASSERT_NE(debris.get(), nullptr);
        app->scene().addChild(debris.get(), 1);
        app->step(0);
    }
    void TearDown() override
    {
        // The pool reference is dropped while the app still exists; the app and its scene go last.
        debris.reset();
        app.reset();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            app->step(kFrame);
        }
    }
    const eng::SpriteFrame* frame(const char* name) const
    {
        return eng::SpriteFrameCache::get()->getSpriteFrameByName(name);
    }

    test::TempAssetDir assets;
    std::unique_ptr<test::HeadlessApp> app;
    eng::RefPtr<DKnodeDebris> debris;
};

}  // namespace

TEST_F(DKnodeDebrisTest, BuildsFiftyHiddenSpritesAndPreloadsTheStandardPictures)
{
    for (const char* name : {"zboom1_d1.png", "zboom2_d1.png", "zboom3_d1.png", "boom1_d1.png"}) {
        EXPECT_NE(frame(name), nullptr) << name;
    }
    for (int i = 0; i < DKnodeDebris::kPoolSize; ++i) {
        eng::Sprite* s = debris->getSprite(i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getTag(), i);
        EXPECT_FALSE(s->isVisible());
        EXPECT_FLOAT_EQ(s->getScale(), 1.2f);
        EXPECT_EQ(s->getSpriteFrame(), frame("zboom1_d1.png"));
    }
}

TEST_F(DKnodeDebrisTest, DebrisGrowsFadesAndHides)
{
    // The return value is the index of the sprite used, and the name is given without its
    // "_d1.png" ending.
    EXPECT_EQ(debris->showZombieDebris({50, 60}, "zboom2"), 0);
    eng::Sprite* s = debris->getSprite(0);
    EXPECT_EQ(s->getSpriteFrame(), frame("zboom2_d1.png"));
    EXPECT_EQ(s->getPosition(), (eng::Vec2{50, 60}));
    EXPECT_TRUE(s->isVisible());
    EXPECT_FLOAT_EQ(s->getScale(), 0.0f);
    // Half a second in, growth from 0 to 1 is complete and the fade has barely begun, if at all.
    frames(30);
    EXPECT_NEAR(s->getScale(), 1.0f, 1e-3f);
    EXPECT_GE(s->getOpacity(), 250);
    // Now 150 frames, or 2.5 seconds, have passed: the fade is under way but the sprite is not
    // hidden yet.
    frames(120);
    EXPECT_LT(s->getOpacity(), 255);
    EXPECT_TRUE(s->isVisible());
    // At 245 frames, a little over 4 seconds, the sprite must have hidden itself without any call
    // to the pool.
    frames(95);
    EXPECT_FALSE(s->isVisible());

    // Shown again, it starts at full opacity, not where the fade left it.
    for (int i = 1; i < DKnodeDebris::kPoolSize; ++i) {
        // The first show left the cursor at 1, so 49 more shows wrap it round to 0 and the next
        // call reuses the faded sprite.
        debris->showDebris({0, 0}, "zboom1_d1.png");
    }
    EXPECT_EQ(debris->showDebris({5, 5}, "zboom3_d1.png"), 0);
    EXPECT_EQ(s->getOpacity(), 255);
    EXPECT_EQ(s->getSpriteFrame(), frame("zboom3_d1.png"));
}

TEST_F(DKnodeDebrisTest, TheFiftyFirstKillTakesOverTheFirstSprite)
{
    for (int i = 0; i < DKnodeDebris::kPoolSize; ++i) {
        // Each sprite is taken in index order, and the fiftieth call brings the cursor back to 0.
        ASSERT_EQ(debris->showZombieDebris({static_cast<float>(i), 0}, "zboom1"), i);
    }
    // All fifty are still showing at half a second, so the next show has to take over a sprite
    // that is in use.
    frames(30);
    eng::Sprite* first = debris->getSprite(0);
    EXPECT_EQ(debris->getCursor(), 0);
    EXPECT_EQ(debris->showZombieDebris({500, 300}, "boom6"), 0);  // found in a searched folder
    EXPECT_EQ(first->getPosition(), (eng::Vec2{500, 300}));
    EXPECT_EQ(first->getSpriteFrame(), frame("boom6_d1.png"));
    EXPECT_FLOAT_EQ(first->getScale(), 0.0f);  // its old grow-and-fade was cut off
    EXPECT_EQ(debris->getCursor(), 1);
}

TEST_F(DKnodeDebrisTest, AMissingPictureShowsNothing)
{
    // A picture that can't be found and a null name both give -1, and neither uses up a sprite:
    // the cursor stays at 0.
    EXPECT_EQ(debris->showZombieDebris({10, 10}, "nosuch"), -1);
    EXPECT_EQ(debris->showZombieDebris({10, 10}, nullptr), -1);
    EXPECT_EQ(debris->getCursor(), 0);
    EXPECT_FALSE(debris->getSprite(0)->isVisible());
}

TEST_F(DKnodeDebrisTest, DeactivateAllHidesEveryDebris)
{
    debris->showZombieDebris({10, 10}, "zboom1");
    debris->showZombieDebris({20, 10}, "zboom2");
    debris->deactivateAll();
    // Running on after the call shows that no leftover action brings a sprite back into view.
    frames(40);
    for (int i = 0; i < DKnodeDebris::kPoolSize; ++i) {
        EXPECT_FALSE(debris->getSprite(i)->isVisible());
    }
}
