/*
 * Plays a small test figure in a headless app to check the armature sprite: creation, frame
 * events, movement ends, mirroring, durations, seeking and bone lookups. The fixture caches the
 * figure's data first, then creates the sprite with a report to a recorder, which appends the name
 * of the current frame event to a shared list. Time passes through frames(), one step of 1/60
 * second after another, so expected values are mostly frame counts. Tests that need the sprite to
 * move add it to the scene before stepping; the others read its state directly.
 */
#include "game/shell/DKccsSpr.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/interval_actions.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/armature/bone.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_json.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "tests/engine/armature/armature_fixture.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"
#include "tests/support/report_recorder.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kEps = 1e-3f;

using Lines = std::vector<std::string>;

/// An adapter that notes the ends its movements report.
class EndRecorder : public DKccsSpr {
public:
    static EndRecorder* create(const char* name)
    {
        // The report is empty, so frame events of this figure go to nobody and the ends are what a
        // test can see. Callers hold the result in a RefPtr, since an autoreleased object is not
        // kept alive by a raw pointer.
        return eng::createAutoreleased(new EndRecorder, [name](EndRecorder& r) {
            return r.init(name, {0, 0}, sReport{});
        });
    }
    // Copies the name into a string, because a string_view does not own its characters.
    void onAnimEnd(std::string_view movement) override { ends.emplace_back(movement); }
    Lines ends;
};

/// The engine's test figure plus "long", 60 frames at the movement's own speed 1.
class DKccsSprTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::ArmatureDescription d = test::figureDescription();
        eng::ArmatureMovementDescription longMove;
        longMove.name = "long";
        longMove.frames = 60;
        // At one frame a step the keys at 0 and 60 make this movement last one second, so 30 steps
        // are exactly half of it.
        longMove.timelines = {{"root", {test::key(0), test::key(60)}}};
        d.movements.push_back(longMove);
        ASSERT_TRUE(
            cache.addArmatureFromMemory("unitccs/figure.ExportJson", eng::writeArmatureJson(d)));
        // The frame event at each report, as the owner sees it then.
        owner = test::ReportRecorder::create();
        // Reads frameEvent while the report is being delivered, as the next event replaces it. A
        // sender of another type or a null event is noted as "?", so it shows up in the list
        // instead of being dropped.
        owner->onHeard = [this](eng::Ref* sender) {
            auto* armature = dynamic_cast<DKccsSpr*>(sender);
            lines.push_back(armature && armature->frameEvent ? armature->frameEvent : "?");
        };
        // The armature data must be in the cache by now: create() gives null for a name it cannot
        // find there.
        spr = DKccsSpr::create("figure", {100, 200}, owner->report());
        ASSERT_NE(spr.get(), nullptr);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            app.step(kFrame);
        }
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // reference to the sprite goes before the recorder, the cache and the app.
    test::HeadlessApp app;
    eng::ArmatureDataCache cache;
    eng::RefPtr<test::ReportRecorder> owner;
    Lines lines;
    eng::RefPtr<DKccsSpr> spr;
};

}  // namespace

TEST_F(DKccsSprTest, CreateUsesTheCachedDataOrAnEmptyArmature)
{
    EXPECT_EQ(spr->getArmatureName(), "figure");
    EXPECT_EQ(spr->getPosition(), (eng::Vec2{100, 200}));
    EXPECT_FALSE(spr->flipped);
    EXPECT_EQ(spr->report.target, owner.get());

    // An unknown name is a failure and gives null, while a null name is a valid request for an
    // armature without bones.
    EXPECT_EQ(DKccsSpr::create("nobody", {0, 0}, sReport{}), nullptr);
    DKccsSpr* empty = DKccsSpr::create(nullptr, {3, 4}, sReport{});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getBones().empty());
    EXPECT_EQ(empty->getPosition(), (eng::Vec2{3, 4}));

    // Re-initialising keeps the node but clears the mirroring and takes the new report.
    spr->setFlipX(true);
    // This init() takes no name or position, so the figure loses its bones and goes from (100,
    // 200) to the origin.
    ASSERT_TRUE(spr->init(sReport{}));
    EXPECT_FALSE(spr->flipped);
    EXPECT_TRUE(spr->report.isEmpty());
    EXPECT_TRUE(spr->getBones().empty());
    EXPECT_EQ(spr->getPosition(), (eng::Vec2{0, 0}));
}

TEST_F(DKccsSprTest, FrameEventsReachTheOwnerWithTheirNames)
{
    app.scene().addChild(spr.get());
    spr->playAni("attack", DKccsSpr::kPlayOnce);
    frames(12);  // attack runs at twice the rate: 20 frames in 10 steps
    EXPECT_EQ(lines, (Lines{"atk", "end"}));
    EXPECT_EQ(owner->lastSender(), spr.get());

    // An owner-less armature plays its events into nothing.
    spr->report.clear();
    spr->playAni("attack", DKccsSpr::kPlayOnce);
    frames(12);
    // Still the two lines of the first run, as the cleared report reaches nobody. The sprite
    // itself keeps the name of its last event after the movement is over.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_STREQ(spr->frameEvent, "end");
}

TEST_F(DKccsSprTest, CompletedMovementsEndThroughOnAnimEnd)
{
    eng::RefPtr<EndRecorder> figure = EndRecorder::create("figure");
    ASSERT_NE(figure.get(), nullptr);
    // Ends arrive in onAnimEnd() once they are routed; without an argument the figure is its own
    // receiver.
    figure->routeMovementEvents();
    app.scene().addChild(figure.get());

    figure->playAni("attack", DKccsSpr::kPlayOnce);
    frames(11);
    EXPECT_EQ(figure->ends, Lines{"attack"});  // the start is not an end

    figure->playAni("walk", DKccsSpr::kLoopAsDescribed);  // loops, 30 frames a pass
    // At 30 frames a pass, 61 steps complete the loop at 30 and 60, hence two ends.
    frames(61);
    EXPECT_EQ(figure->ends, (Lines{"attack", "walk", "walk"}));

    figure->stopMovementEvents();
    // The walk goes on and passes frame 90 in these steps (61 + 31 = 92), so a third end would
    // show if the routing were still on.
    frames(31);
    EXPECT_EQ(figure->ends.size(), 3u);

    // A gun reports to the tower that carries it.
    eng::RefPtr<DKccsSpr> gun = DKccsSpr::create("figure", {0, 0}, sReport{});
    // Stopping the figure's own routing does not close its onAnimEnd(): the ends of another
    // armature still arrive there. The gun is added as a child so that it is stepped along with
    // the figure.
    gun->routeMovementEvents(figure.get());
    figure->addChild(gun.get());
    gun->playAni("swing", DKccsSpr::kPlayOnce);
    frames(11);
    EXPECT_EQ(figure->ends.back(), "swing");
}

TEST_F(DKccsSprTest, MirroringSurvivesEveryScaleSetter)
{
    // While mirrored, the setters take the size without a sign and store x negated, so callers
    // need not know about the flip; y is left as given.
    spr->setFlipX(true);
    spr->setScale(2);
    EXPECT_FLOAT_EQ(spr->getScaleX(), -2);
    EXPECT_FLOAT_EQ(spr->getScaleY(), 2);
    spr->setScaleX(3);
    EXPECT_FLOAT_EQ(spr->getScaleX(), -3);
    spr->setScale(1.5f, 0.5f);
    EXPECT_FLOAT_EQ(spr->getScaleX(), -1.5f);
    EXPECT_FLOAT_EQ(spr->getScaleY(), 0.5f);

    spr->setFlipX(true);  // already mirrored: no second negation
    EXPECT_FLOAT_EQ(spr->getScaleX(), -1.5f);
    spr->setFlipX(false);
    EXPECT_FLOAT_EQ(spr->getScaleX(), 1.5f);
    EXPECT_FALSE(spr->flipped);

    // A bump driven by a scale action ends mirrored at its target size.
    spr->setScale(0.85f);
    spr->setFlipX(true);
    EXPECT_FLOAT_EQ(spr->getScaleX(), -0.85f);
    app.scene().addChild(spr.get());
    spr->setScale(1.3f);
    spr->runAction(eng::ScaleTo::create(0.1f, 1.0f));
    // The action lasts 0.1 second, six steps; two more make sure that it has finished despite
    // rounding.
    frames(8);
    EXPECT_FLOAT_EQ(spr->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(spr->getScaleY(), 1.0f);
}

TEST_F(DKccsSprTest, DurationsFollowFramesMovementSpeedAndSpeedMultiplier)
{
    // The expected seconds are frames / (60 * movement speed * speed scale). Attack has 20 frames
    // at speed 2: 20 / 120 at scale 1, 20 / 60 at scale 0.5. An unknown movement gives 0.
    struct Case {
        const char* movement;
        float speed;
        float seconds;
    };
    const Case cases[] = {
        {"long", 1, 1.0f},
        {"long", 2, 0.5f},
        {"attack", 1, 20.0f / 120},
        {"attack", 0.5f, 20.0f / 60},
        {"missing", 2, 0},
        // A frozen armature still gives the time at normal speed.
        {"long", 0, 1.0f},
    };
    for (const Case& c : cases) {
        spr->setSpeedScale(c.speed);
        EXPECT_FLOAT_EQ(spr->getDuration(c.movement), c.seconds) << c.movement << " " << c.speed;
    }
    // The speed scale is still 0 from the last case; the frame count does not depend on it.
    EXPECT_EQ(spr->getFrameCount("long"), 60);
    EXPECT_EQ(spr->getFrameCount("missing"), 0);
    EXPECT_TRUE(spr->isAnimExist("swing"));
    EXPECT_FALSE(spr->isAnimExist("missing"));
}

TEST_F(DKccsSprTest, SeekingPlaysTheMovementThenJumps)
{
    app.scene().addChild(spr.get());
    // The jump takes effect at once: the index reads 5 before any step is made.
    spr->gotoFrame("swing", 5);
    EXPECT_EQ(spr->getAnimation()->getCurrentMovementName(), "swing");
    EXPECT_EQ(spr->getAnimation()->getCurrentFrameIndex(), 5);
    frames(10);
    EXPECT_EQ(spr->getAnimation()->getCurrentFrameIndex(), 5);  // paused there

    spr->gotoFrame("missing", 2);  // nothing to play: the pose stays
    EXPECT_EQ(spr->getAnimation()->getCurrentMovementName(), "swing");
    EXPECT_EQ(spr->getAnimation()->getCurrentFrameIndex(), 5);

    spr->gotoPlay("walk", 9);
    // gotoPlay() also ends the pause left by gotoFrame(), so one step moves the walk from 9 to 10.
    frames(1);
    EXPECT_EQ(spr->getAnimation()->getCurrentFrameIndex(), 10);
    EXPECT_EQ(lines, Lines{"step"});

    spr->playAni("long", DKccsSpr::kPlayOnce);
    frames(30);
    EXPECT_NEAR(spr->getCurAniPercent(), 0.5f, kEps);
    EXPECT_FALSE(spr->isCurAniComp());
    spr->pauseAni();
    // Without the pause these 30 steps would finish the movement; the share has to stay at one
    // half until resumeAni().
    frames(30);
    EXPECT_NEAR(spr->getCurAniPercent(), 0.5f, kEps);
    spr->resumeAni();
    frames(30);
    EXPECT_TRUE(spr->isCurAniComp());

    spr->playAni("walk", DKccsSpr::kPlayOnce);  // walk loops as described; once here
    // One step more than the 30 frames of a pass: played once, the walk is complete, while the
    // same 31 steps under kLoop are already in the second pass.
    frames(31);
    EXPECT_TRUE(spr->isCurAniComp());
    spr->playAni("walk", DKccsSpr::kLoop);
    frames(31);
    EXPECT_FALSE(spr->isCurAniComp());
    spr->stopAni();
    // A stopped movement counts as complete even when it was cut off in the middle of a loop.
    EXPECT_TRUE(spr->isCurAniComp());
}

TEST_F(DKccsSprTest, BoneSpritesAndBonePositions)
{
    eng::SpriteFrame* bullet =
        eng::SpriteFrame::createWithTexture(test::makeSolidTexture(6, 6, {255, 0, 0, 255}));
    eng::SpriteFrameCache::get()->addSpriteFrame(bullet, "bull1.png");

    eng::Bone* hand = spr->getBone("hand");
    // The new picture goes into the display that is showing, so slot 1 is chosen first; it is
    // still the current one after the change, with two displays in all.
    hand->changeDisplayWithIndex(1, false);
    spr->changeBoneSprite("hand", "bull1.png");
    auto* skin = dynamic_cast<eng::Sprite*>(hand->getDisplayNode());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getSpriteFrame(), bullet);
    EXPECT_EQ(hand->getDisplayIndex(), 1);
    EXPECT_EQ(hand->getDisplayCount(), 2u);

    spr->changeBoneSprite("hand", "no_such_picture.png");  // nothing to show: unchanged
    // A bone the figure does not have is ignored like a missing picture, so the hand keeps the
    // very same display node.
    spr->changeBoneSprite("tail", "bull1.png");
    EXPECT_EQ(hand->getDisplayNode(), skin);

    // The hand sits at (10, 22) in the armature, which stands at (100, 200).
    app.scene().addChild(spr.get());
    eng::RefPtr<eng::Node> camp = eng::Node::create();
    camp->setPosition(50, 50);
    app.scene().addChild(camp.get());
    // The hand is at (110, 222) in the scene; less the camp's (50, 50) that is (60, 172). The
    // camp's offset tells a real conversion from plain scene coordinates.
    const eng::Vec2 inCamp = spr->getBonePos("hand", camp.get());
    EXPECT_NEAR(inCamp.x, 60, kEps);
    EXPECT_NEAR(inCamp.y, 172, kEps);
    const eng::Vec2 arm = spr->getBonePos("arm", &app.scene());  // no display: its origin
    EXPECT_NEAR(arm.x, 110, kEps);
    EXPECT_NEAR(arm.y, 230, kEps);
    // An unknown bone and a null target node both give the zero vector rather than an error.
    EXPECT_EQ(spr->getBonePos("tail", camp.get()), (eng::Vec2{0, 0}));
    EXPECT_EQ(spr->getBonePos("hand", nullptr), (eng::Vec2{0, 0}));
}
