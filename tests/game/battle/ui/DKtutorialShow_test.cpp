/*
 * Plays the tutorial from its first step to its end by tapping the screen. Each tap moves the
 * armature to the next movement and puts up a new text, and the fifth one ends the lesson with a
 * single delayed report to the owner. The tests also check that the tutorial takes taps away from
 * the layers below it, and that it cannot be created without its armature.
 */
#include "game/battle/ui/DKtutorialShow.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/armature/armature_animation.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKtags.h"
#include "tests/game/battle/ui/tipTestKit.h"
#include "tests/support/touch_input.h"

namespace {

// The name of the movement now playing, which is how the tests see that the demonstration follows
// the step number.
std::string movementOf(const DKtutorialShow& tutorial)
{
    return tutorial.getDemoSprite()->getAnimation()->getCurrentMovementName();
}

}  // namespace

TEST(DKtutorialShow, PlaysStepOneFirstAndTheFifthTapEndsItOnce)
{
    tiptest::Game game(std::make_unique<tiptest::Assets>());
    DKtutorialShow* tutorial = DKtutorialShow::create(game.owner->report());
    ASSERT_NE(tutorial, nullptr);
    // This tag is what the owner receives in the final report, so it has to be set before the
    // lesson ends.
    tutorial->setTag(TAG_TIP_WINDOW);
    game.owner->addChild(tutorial, 150);
    game.app->step(0);

    EXPECT_EQ(tutorial->getStep(), 1);
    EXPECT_EQ(movementOf(*tutorial), "tut1");
    ASSERT_NE(tutorial->getStepPop(), nullptr);
    EXPECT_EQ(tutorial->getChildByTag(1313), tutorial->getStepPop());
    EXPECT_EQ(tutorial->getStepPop()->getWindow()->getPosition(), (eng::Vec2{683, 100}));
    // The frames the demonstration shows are cached by the tutorial itself.
    EXPECT_TRUE(eng::SpriteFrameCache::get()->hasSpriteFrame("tower_anc.png"));
    EXPECT_TRUE(eng::SpriteFrameCache::get()->hasSpriteFrame("reticle1.png"));
    eng::Panel* square = tutorial->getDemoSquare();
    // The 512 wide square is centred across the screen, as 427 + 256 is 683, but not in height:
    // its middle is at 196 + 256 = 452, above 384. Clipping cuts off what the demonstration draws
    // outside it.
    EXPECT_EQ(square->getPosition(), (eng::Vec2{683 - 256, 384 - 188}));
    EXPECT_EQ(square->getContentSize(), (eng::Size{512, 512}));
    EXPECT_TRUE(square->isClippingEnabled());

    // Four taps lead from step 1 to step 5, each with its own movement from tut2 to tut5 and a
    // text object different from the one before.
    for (int tap = 1; tap <= 4; ++tap) {
        const DKmsgPop* previous = tutorial->getStepPop();
        test::tap(1, {10, 10});
        game.app->advance(0.1f);
        EXPECT_EQ(tutorial->getStep(), tap + 1);
        EXPECT_EQ(movementOf(*tutorial), "tut" + std::to_string(tap + 1));
        EXPECT_NE(tutorial->getStepPop(), previous);
    }
    EXPECT_EQ(game.owner->count(), 0);

    // The fifth tap ends the lesson a moment later; a tap in between changes nothing.
    test::tap(1, {10, 10});
    // This sixth tap arrives while the end is pending. It must neither move the step past 5 nor
    // cause a second report, which the count of 1 below confirms.
    test::tap(1, {10, 10});
    EXPECT_EQ(tutorial->getStep(), 5);
    EXPECT_EQ(game.owner->count(), 0);
    game.app->advance(0.05f);
    EXPECT_EQ(game.owner->count(), 1);
    EXPECT_EQ(game.owner->lastTag(), TAG_TIP_WINDOW);
    EXPECT_EQ(game.owner->getChildrenCount(), 0u);
    // The tutorial releases its armature data when it ends, so this check must come after the
    // window has left the owner.
    EXPECT_FALSE(DKanimMgr::ref().isArmatureLoaded("rw_tutorial1"));
}

TEST(DKtutorialShow, WithoutItsArmatureThereIsNoTutorial)
{
    tiptest::Game game(std::make_unique<tiptest::Assets>(false));
    // Creation returns null here, so a caller must check the result before adding it to a scene.
    EXPECT_EQ(DKtutorialShow::create(game.owner->report()), nullptr);
}

namespace {

// Stands for the battle beneath the tutorial.
class Beneath : public eng::Layer {
public:
    // Counts and claims every touch offered, so the count stays 0 only if nothing gets through.
    bool onTouchBegan(eng::Touch&, const eng::TouchEvent&) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
};

}  // namespace

TEST(DKtutorialShow, SwallowsTapsMeantForWhatLiesBeneath)
{
    tiptest::Game game(std::make_unique<tiptest::Assets>());
    auto* beneath =
        eng::createAutoreleased(new Beneath, [](Beneath& layer) { return layer.init(); });
    ASSERT_NE(beneath, nullptr);
    beneath->setTouchEnabled(true);
    // Order -1 places the layer under the rest of the scene, as the battle would lie under the
    // tutorial.
    game.app->scene().addChild(beneath, -1);
    DKtutorialShow* tutorial = DKtutorialShow::create(sReport{});
    ASSERT_NE(tutorial, nullptr);
    game.owner->addChild(tutorial, 150);
    game.app->step(0);
    test::tap(1, {600, 400});
    EXPECT_EQ(beneath->touches, 0);
    // The tap was used and not just blocked: it took the tutorial on to step 2.
    EXPECT_EQ(tutorial->getStep(), 2);
}
