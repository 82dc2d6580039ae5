/*
 * Runs the fixture's figure through what game code does with an armature: finding and placing
 * bones, swapping displays, measuring, tinting and loading another description into it. Most tests
 * leave the figure outside any scene and move it by calling update with seconds, at 60 frames
 * each; those that add it to the scene let the app step it. Expected positions follow from the
 * figure's rest pose, so a change to the fixture's numbers changes them here too.
 */
#include "engine/armature/armature.h"

#include <gtest/gtest.h>

#include "engine/actions/interval_actions.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/armature/armature_events.h"
#include "engine/armature/bone.h"
#include "engine/core/ref_ptr.h"
#include "engine/formats/armature_json.h"
#include "engine/scene/scene.h"
#include "tests/engine/armature/armature_fixture.h"
#include "tests/support/headless_app.h"

namespace {

constexpr float kEps = 1e-4f;

// The cache is registered before the figure is created, because create looks the name up at once.
// Members are destroyed in reverse, the figure first, then the cache, then the app.
class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::registerFigure(cache));
        figure = eng::Armature::create("figure");
        ASSERT_NE(figure.get(), nullptr);
    }

    test::HeadlessApp app;
    eng::ArmatureDataCache cache;
    eng::RefPtr<eng::Armature> figure;
};

TEST_F(ArmatureTest, BonesAreFoundByNameWithTheirParents)
{
    EXPECT_EQ(figure->getArmatureName(), "figure");
    ASSERT_EQ(figure->getBones().size(), 3u);
    eng::Bone* hand = figure->getBone("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getParentBone(), figure->getBone("arm"));
    EXPECT_EQ(figure->getBone("arm")->getParentBone(), figure->getBone("root"));
    EXPECT_EQ(figure->getBone("root")->getParentBone(), nullptr);
    EXPECT_EQ(hand->getArmature(), figure.get());
    EXPECT_EQ(figure->getBone("tail"), nullptr);
}

TEST_F(ArmatureTest, BoneWorldPositionsFollowParentTransforms)
{
    // arm rests at (10, 30) turned 90° clockwise, so the hand's (8, 0) points down.
    EXPECT_NEAR(figure->getBone("arm")->getPositionInArmature().x, 10, kEps);
    EXPECT_NEAR(figure->getBone("arm")->getPositionInArmature().y, 30, kEps);
    eng::Vec2 hand = figure->getBone("hand")->getPositionInArmature();
    // The hand is 8 along the turned arm: 30 - 8 = 22, with x unchanged at 10.
    EXPECT_NEAR(hand.x, 10, kEps);
    EXPECT_NEAR(hand.y, 22, kEps);

    // Animated pose: swing moves the arm right by 10 at its last frame.
    figure->getAnimation()->play("swing");
    figure->getAnimation()->gotoAndPause(10);
    hand = figure->getBone("hand")->getPositionInArmature();
    // The rest x of 10 plus the keyed offset of 10.
    EXPECT_NEAR(hand.x, 20, kEps);
    EXPECT_NEAR(hand.y, 22, kEps);

    // Bone adjustments act on top of the pose and carry to child bones.
    figure->getBone("arm")->setScale(2);
    // The doubled arm stretches the hand's offset from 8 to 16, so y is 30 - 16 = 14.
    hand = figure->getBone("hand")->getPositionInArmature();
    EXPECT_NEAR(hand.x, 20, kEps);
    EXPECT_NEAR(hand.y, 14, kEps);

    // The armature's own placement is not part of the in-armature position,
    // but is part of the world position.
    figure->setPosition(100, 200);
    figure->setScale(3);
    EXPECT_NEAR(figure->getBone("hand")->getPositionInArmature().y, 14, kEps);
    app.scene().addChild(figure.get());
    const eng::Vec2 world = figure->getBone("hand")->convertToWorldSpace({});
    // The in-armature point (20, 14) times 3 plus (100, 200) is (160, 242). The tolerance is wider
    // than kEps because floats this large are coarser.
    EXPECT_NEAR(world.x, 160, 1e-3);
    EXPECT_NEAR(world.y, 242, 1e-3);
}

TEST_F(ArmatureTest, BoneIsAnActionTargetThatTheMovementDoesNotOverwrite)
{
    app.scene().addChild(figure.get());
    eng::Bone* arm = figure->getBone("arm");
    figure->getAnimation()->play("swing");
    // The action lasts 0.1 s, 6 frames, and swing lasts 10, so the 12 steps below finish both. The
    // action scales the bone's own placement while the movement writes the pose, which is why
    // neither undoes the other.
    arm->runAction(eng::ScaleTo::create(0.1f, 0.5f));
    app.stepFrames(12);
    EXPECT_FLOAT_EQ(arm->getScale(), 0.5f);
    EXPECT_NEAR(arm->getPose().offset.x, 10, kEps);  // the movement still ran
}

TEST_F(ArmatureTest, ChangeDisplayAndTheMovementKeys)
{
    eng::Bone* hand = figure->getBone("hand");
    ASSERT_EQ(hand->getDisplayCount(), 2u);
    EXPECT_EQ(hand->getDisplayIndex(), 0);
    EXPECT_EQ(hand->getDisplayNode()->getParent(), hand);

    // A display that is not shown has no parent, so only the current one is drawn and stepped.
    hand->changeDisplayWithIndex(1, false);
    EXPECT_EQ(hand->getDisplayNode(), hand->getDisplayAt(1));
    EXPECT_EQ(hand->getDisplayAt(0)->getParent(), nullptr);

    // swing keys display 0 at frame 0 and 1 at frame 5.
    figure->getAnimation()->play("swing");
    // No update has run yet: play applies the keys of frame 0 at once and so takes back the
    // unforced change to 1.
    EXPECT_EQ(hand->getDisplayIndex(), 0);
    figure->update(5.0f / 60);
    EXPECT_EQ(hand->getDisplayIndex(), 1);

    // Forced, the keys leave the display alone.
    hand->changeDisplayWithIndex(0, true);
    figure->getAnimation()->play("swing");
    figure->update(6.0f / 60);
    EXPECT_EQ(hand->getDisplayIndex(), 0);

    // -1 shows nothing. The index 7 below is past the two displays and brings none back.
    hand->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(hand->getDisplayNode(), nullptr);
    hand->changeDisplayWithIndex(7, false);
    EXPECT_EQ(hand->getDisplayNode(), nullptr);
}

TEST_F(ArmatureTest, AddAndRemoveDisplays)
{
    eng::Bone* root = figure->getBone("root");
    eng::RefPtr<eng::Node> skin = eng::Node::create();
    root->addDisplay(skin.get(), 0);  // replaces the shown display: the new one shows
    EXPECT_EQ(root->getDisplayNode(), skin.get());
    EXPECT_EQ(skin->getParent(), root);

    // Held by a RefPtr, as skin is, so that its parent can still be read after the bone has let go
    // of it.
    eng::RefPtr<eng::Armature> flash = eng::Armature::create("figure");
    root->addDisplay(flash.get(), 5);  // past the end: appended
    ASSERT_EQ(root->getDisplayCount(), 2u);
    root->changeDisplayWithIndex(1, true);
    EXPECT_EQ(root->getDisplayNode(), flash.get());
    EXPECT_EQ(skin->getParent(), nullptr);

    // The shown display moves down from index 1 to 0, and the bone's index follows it, so the
    // picture stays the same.
    root->removeDisplay(0);
    EXPECT_EQ(root->getDisplayIndex(), 0);
    EXPECT_EQ(root->getDisplayNode(), flash.get());
    // Removing the shown display leaves the bone empty; no other display takes its place.
    root->removeDisplay(0);
    EXPECT_EQ(root->getDisplayNode(), nullptr);
    EXPECT_EQ(flash->getParent(), nullptr);
    root->removeDisplay(3);  // out of range: nothing
    root->addDisplay(nullptr, 0);
    EXPECT_EQ(root->getDisplayCount(), 0u);
}

TEST_F(ArmatureTest, ChildArmatureDisplayIsSteppedInsideItsHost)
{
    app.scene().addChild(figure.get());
    eng::Armature* inner = eng::Armature::create("figure");
    eng::Bone* hand = figure->getBone("hand");
    hand->addDisplay(inner, 0);
    inner->getAnimation()->play("walk");
    // Twelve steps must give exactly 12: a count of 24 would mean that both the app and the host
    // had stepped the inner armature. Walk has 30 frames, so the index does not wrap.
    app.stepFrames(12);
    EXPECT_EQ(inner->getAnimation()->getCurrentFrameIndex(), 12);
}

TEST_F(ArmatureTest, BoundingBoxCoversShownDisplaysOfVisibleBones)
{
    // Body 20 × 40 standing on the origin; the open hand 4 × 4 centred at (10, 22).
    eng::Rect box = figure->getBoundingBox();
    // The body, anchored at its bottom centre, spans x from -10 to 10; the open hand reaches 10 +
    // 2 = 12. The arm shows nothing and adds nothing, so the width is 22.
    EXPECT_NEAR(box.getMinX(), -10, kEps);
    EXPECT_NEAR(box.getMaxX(), 12, kEps);
    EXPECT_NEAR(box.getMinY(), 0, kEps);
    EXPECT_NEAR(box.getMaxY(), 40, kEps);
    EXPECT_NEAR(figure->getContentSize().width, 22, kEps);

    figure->getBone("root")->setVisible(false);  // hides its child bones too
    EXPECT_EQ(figure->getBoundingBox(), eng::Rect::zero());

    figure->getBone("root")->setVisible(true);
    figure->setPosition(5, 5);
    figure->setScale(2);
    box = figure->getBoundingBox();
    // Scaled first, then moved: -10 × 2 + 5 = -15, and 40 × 2 + 5 = 85.
    EXPECT_NEAR(box.getMinX(), -15, kEps);
    EXPECT_NEAR(box.getMaxY(), 85, kEps);
}

TEST_F(ArmatureTest, ColourCascadesToDisplaysMultipliedWithTheBone)
{
    eng::Node* body = figure->getBone("root")->getDisplayNode();
    figure->setColor({55, 0, 0});
    EXPECT_EQ(body->getColor(), (eng::Color3B{55, 0, 0}));
    figure->setColor(eng::Color3B::White);
    figure->getBone("root")->setColor({255, 0, 128});
    EXPECT_EQ(body->getColor(), (eng::Color3B{255, 0, 128}));
    figure->setOpacity(128);
    figure->getBone("root")->setOpacity(128);
    // 128 × 128 / 255 = 64.25, stored as 64.
    EXPECT_EQ(body->getOpacity(), 64);
}

TEST_F(ArmatureTest, ReinitialisingSwapsTheBonesAndKeepsCallbacks)
{
    eng::ArmatureDescription other;
    eng::ArmatureBoneDescription muzzle;
    muzzle.name = "muzzle";
    other.bones = {muzzle};
    eng::ArmatureMovementDescription shot;
    shot.name = "shot";
    shot.frames = 2;
    other.movements = {shot};
    ASSERT_TRUE(cache.addArmatureFromMemory("guns/gun.ExportJson", eng::writeArmatureJson(other)));

    int completes = 0;
    figure->getAnimation()->setMovementEventCallback(
        [&](eng::Armature&, const eng::MovementEvent& e) {
            completes += e.type == eng::MovementEventType::Complete;
        });
    // The reference keeps the bone alive past the swap, so that it can be asked for its armature
    // afterwards.
    eng::RefPtr<eng::Bone> oldArm = figure->getBone("arm");
    figure->getAnimation()->play("attack");
    ASSERT_TRUE(figure->initWithName("gun"));
    EXPECT_EQ(oldArm->getArmature(), nullptr);
    EXPECT_EQ(figure->getBone("arm"), nullptr);
    EXPECT_NE(figure->getBone("muzzle"), nullptr);
    // The swap drops the running attack without a Complete event, so the single one counted below
    // is the shot's.
    EXPECT_EQ(figure->getAnimation()->getCurrentMovementName(), "");
    figure->getAnimation()->play("shot");
    // One second is 60 frames, far past the shot's 2, yet Complete is sent once.
    figure->update(1.0f);
    EXPECT_EQ(completes, 1);

    // A failed load does not fall back to the previous bones; the figure ends up empty. An empty
    // name, by contrast, counts as success.
    EXPECT_FALSE(figure->initWithName("nothing"));
    EXPECT_TRUE(figure->getBones().empty());
    EXPECT_TRUE(figure->initWithName(""));
}

TEST_F(ArmatureTest, UnknownNameGivesNullAndEmptyArmatureWorks)
{
    EXPECT_EQ(eng::Armature::create("ghost"), nullptr);
    eng::Armature* empty = eng::Armature::create();
    ASSERT_NE(empty, nullptr);
    // A movement name that is not there is ignored, so neither the update nor the measuring needs
    // any data behind it.
    empty->getAnimation()->play("walk");
    empty->update(1);
    EXPECT_EQ(empty->getBoundingBox(), eng::Rect::zero());
    EXPECT_EQ(empty->getAnimation()->getDuration("walk"), 0);
}

TEST_F(ArmatureTest, ArmatureShowingItselfIsCutOff)
{
    eng::ArmatureDescription loop;
    eng::ArmatureBoneDescription bone;
    bone.name = "b";
    eng::ArmatureDisplayDescription self;
    self.kind = eng::ArmatureDisplayKind::Armature;
    // The display names the armature that contains it, so building it without a limit would never
    // end.
    self.name = "mirror";
    bone.displays = {self};
    loop.bones = {bone};
    ASSERT_TRUE(cache.addArmatureFromMemory("fx/mirror.ExportJson", eng::writeArmatureJson(loop)));
    eng::Armature* mirror = eng::Armature::create("mirror");
    ASSERT_NE(mirror, nullptr);
    int depth = 0;
    // Follows the first bone's display from one armature to the next and counts the levels. It
    // ends at an armature without bones or at a bone that shows nothing.
    for (eng::Node* n = mirror; n; ++depth) {
        auto* a = dynamic_cast<eng::Armature*>(n);
        n = a && !a->getBones().empty() ? a->getBones()[0]->getDisplayNode() : nullptr;
    }
    EXPECT_LE(depth, 10);
}

}  // namespace
