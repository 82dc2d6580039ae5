/*
 * Builds frame animations from numbered frames in the shared frame cache and checks which frame a
 * sprite shows as time passes. Each test starts a HeadlessApp before it touches a cache, then
 * registers small generated frames and creates its animation from them. An Animate action made
 * from that animation changes the sprite's frame as the app is stepped. Frames are compared by
 * pointer, so the sprite must show the very object the cache holds, not a lookalike.
 */
#include "engine/sprites/animation.h"

#include <gtest/gtest.h>

#include "engine/actions/animate.h"
#include "engine/actions/progress_to.h"
#include "engine/scene/scene.h"
#include "engine/sprites/animation_cache.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

// Registers "<name>_0001.png" … for the given numbers, each its own texture.
void registerFrames(const std::string& name, std::initializer_list<int> numbers)
{
    // The number is both the texture's width and its red value, so a sprite's content size also
    // tells which frame it took: number 3 gives a 3 × 1 picture.
    for (const int n : numbers) {
        eng::SpriteFrameCache::get()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(
                test::makeSolidTexture(n, 1, {static_cast<std::uint8_t>(n), 0, 0, 255})),
            eng::Animation::numberedFrameName(name, n));
    }
}

eng::SpriteFrame* cached(const std::string& name)
{
    return eng::SpriteFrameCache::get()->getSpriteFrameByName(name);
}

// Searches the cache when it is called, not when this constant is built, so it finds the frames
// registered by the running test.
const eng::Animation::FrameLookup kFromCache = [](const std::string& name) {
    return cached(name);
};

}  // namespace

TEST(Animation, NumberedFramesStopAtTheFirstMissingNumber)
{
    test::HeadlessApp app;
    // With 4 absent the search ends after 3, so frame 5 is registered but not used: three frames
    // of 1/14 s last 3/14 s.
    registerFrames("boom6", {1, 2, 3, 5});
    eng::Animation* animation =
        eng::Animation::createWithNumberedFrames("boom6", 1.0f / 14, kFromCache);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->getFrames().size(), 3u);
    EXPECT_EQ(animation->getFrames()[2].spriteFrame.get(), cached("boom6_0003.png"));
    EXPECT_FLOAT_EQ(animation->getDuration(), 3.0f / 14);
    EXPECT_EQ(animation->getLoops(), 1u);
    EXPECT_FALSE(animation->getRestoreOriginalFrame());

    // Without frame 0001 there is no animation, whatever follows.
    registerFrames("hit9", {2, 3});
    EXPECT_EQ(eng::Animation::createWithNumberedFrames("hit9", 0.1f, kFromCache), nullptr);
    EXPECT_EQ(eng::Animation::numberedFrameName("hit1", 12), "hit1_0012.png");
}

TEST(Animate, ShowsEachFrameForItsDelayAndKeepsTheLastOne)
{
    test::HeadlessApp app;
    registerFrames("hit1", {1, 2, 3});
    eng::Animation* animation = eng::Animation::createWithNumberedFrames("hit1", 0.1f, kFromCache);
    auto* sprite = eng::Sprite::create();
    app.scene().addChild(sprite);
    sprite->runAction(eng::Animate::create(animation));

    // The running totals are 0.05, 0.15, 0.25, 0.35 and 0.85 s, against a duration of 0.3 s. The
    // first three fall in the middle of a frame's 0.1 s, where float rounding cannot tip the
    // choice to a neighbour; the last two lie past the end.
    const struct {
        float dt;
        const char* shown;
    } steps[] = {
        {0.05f, "hit1_0001.png"}, {0.1f, "hit1_0002.png"}, {0.1f, "hit1_0003.png"},
        {0.1f, "hit1_0003.png"},  {0.5f, "hit1_0003.png"},
    };
    for (const auto& s : steps) {
        app.step(s.dt);
        EXPECT_EQ(sprite->getSpriteFrame(), cached(s.shown));
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{3, 1}));
}

TEST(Animate, LoopsAndRestoringTheOriginalFrameFollowTheAnimation)
{
    test::HeadlessApp app;
    registerFrames("walk", {1, 2});
    registerFrames("idle", {1});
    auto* animation = eng::Animation::create({cached("walk_0001.png"), cached("walk_0002.png")},
                                             0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    auto* sprite = eng::Sprite::createWithSpriteFrame(cached("idle_0001.png"));
    app.scene().addChild(sprite);
    auto* animate = eng::Animate::create(animation);
    // Two frames of 0.1 s, played twice.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite->runAction(animate);

    app.step(0.25f);  // the second loop's first frame
    EXPECT_EQ(sprite->getSpriteFrame(), cached("walk_0001.png"));
    app.step(0.1f);
    EXPECT_EQ(sprite->getSpriteFrame(), cached("walk_0002.png"));
    // The total is now 0.45 s, past the 0.4 s duration, so the sprite is back on the frame it had
    // before the action started.
    app.step(0.1f);
    EXPECT_EQ(sprite->getSpriteFrame(), cached("idle_0001.png"));
}

TEST(AnimationCache, ADelayChangedInTheCacheHoldsForLaterAnimates)
{
    test::HeadlessApp app;
    registerFrames("hit1", {1, 2, 3});
    eng::AnimationCache& cache = *eng::AnimationCache::get();
    cache.addAnimation(eng::Animation::createWithNumberedFrames("hit1", 1.0f / 14, kFromCache),
                       "hit1");
    // The cache hands out the stored object itself, so this change reaches the next Animate: 3/26
    // s instead of 3/14 s.
    cache.getAnimation("hit1")->setDelayPerUnit(1.0f / 26);
    EXPECT_FLOAT_EQ(eng::Animate::create(cache.getAnimation("hit1"))->getDuration(), 3.0f / 26);
    EXPECT_EQ(cache.getAnimation("boom9"), nullptr);
    EXPECT_EQ(eng::Animate::create(nullptr), nullptr);
    cache.removeAnimation("hit1");
    EXPECT_EQ(cache.getAnimation("hit1"), nullptr);
}

TEST(Animate, ATargetThatIsNoSpriteIsLeftAlone)
{
    test::HeadlessApp app;
    registerFrames("hit1", {1});
    auto* node = eng::Node::create();
    app.scene().addChild(node);
    // A plain Node has no frame to set, yet the action must still run out its 0.1 s and be
    // removed.
    node->runAction(eng::Animate::create(
        eng::Animation::createWithNumberedFrames("hit1", 0.1f, kFromCache)));
    node->runAction(eng::ProgressTo::create(0.1f, 100));
    app.advance(0.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
