/*
 * Drives the battle's pop-up node through a headless app and reads back what its sprites and
 * labels look like at chosen moments. The fixture puts one live node into the scene; a test then
 * asks for a toon, bonus or coin, moves time on with advance(), and checks position, scale and
 * visibility. Toon and bonus sprites come from fixed pools walked by a cursor, so several checks
 * depend on how many pop-ups were requested before them. Coins are added as children and leave
 * again. The static helpers go through DKnodeUi::current(), which ends with the node.
 */
#include "game/battle/ui/DKnodeUi.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/labels/bitmap_font_label.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "tests/game/battle/ui/hudTestKit.h"

namespace {

// Each test gets a fresh node, so both pool cursors start at 0 and the first pop-up lands in
// sprite 0.
class DKnodeUiTest : public hudtest::HudTest {
protected:
    DKnodeUiTest()
    {
        node = DKnodeUi::create(sReport{});
        EXPECT_NE(node, nullptr);
        app->scene().addChild(node);
    }
    static std::string label(eng::Sprite* popup)
    {
        auto* text =
            dynamic_cast<eng::BitmapFontLabel*>(popup->getChildByTag(DKnodeUi::kLabelTag));
        return text ? text->getString() : "<none>";
    }

    DKnodeUi* node = nullptr;
};

TEST_F(DKnodeUiTest, StartsWithHiddenPopUpsTaggedForTheirKind)
{
    EXPECT_EQ(DKnodeUi::current(), node);
    for (int i = 0; i < DKnodeUi::kToonCount; ++i) {
        ASSERT_NE(node->getToonSprite(i), nullptr);
        // The tag ranges keep the kinds apart: toons count from 1, nice sprites from 101 and bonus
        // sprites from 301.
        EXPECT_EQ(node->getToonSprite(i)->getTag(), i + 1);
        EXPECT_FALSE(node->getToonSprite(i)->isVisible());
        EXPECT_FLOAT_EQ(node->getToonSprite(i)->getScale(), 1.3f);
    }
    for (int i = 0; i < DKnodeUi::kBonusCount; ++i) {
        ASSERT_NE(node->getNiceSprite(i), nullptr);
        ASSERT_NE(node->getBonusSprite(i), nullptr);
        EXPECT_EQ(node->getNiceSprite(i)->getTag(), 101 + i);
        EXPECT_EQ(node->getBonusSprite(i)->getTag(), 301 + i);
        auto* nice = node->getNiceSprite(i)->getChildByTag(DKnodeUi::kLabelTag);
        ASSERT_NE(nice, nullptr);
        EXPECT_EQ(nice->getColor(), eng::Color3B(255, 100, 20));
        EXPECT_FLOAT_EQ(nice->getPositionY(), -27.0f);
        auto* bonus = node->getBonusSprite(i)->getChildByTag(DKnodeUi::kLabelTag);
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->getColor(), eng::Color3B(85, 255, 0));
        EXPECT_FLOAT_EQ(bonus->getPositionX(), 42.0f);
    }
    for (const char* picture : {"typo_boom1.png", "typo_bonus.png", "typo_cri1.png"}) {
        EXPECT_NE(eng::SpriteFrameCache::get()->getSpriteFrameByName(picture), nullptr) << picture;
    }
}

TEST_F(DKnodeUiTest, AToonPopsUpRisesAndHides)
{
    // Kind 4 selects typo_cri1.png, while the sprite used is the pool's first, number 0: the kind
    // picks the picture and the cursor picks the sprite.
    node->showToon(4, {200, 150});
    eng::Sprite* toon = node->getToonSprite(0);
    EXPECT_TRUE(toon->isVisible());
    // The pop grows from nothing, so the scale of 1.3 set at creation is already replaced by 0
    // before any time has passed.
    EXPECT_FLOAT_EQ(toon->getScale(), 0.0f);
    EXPECT_LE(std::fabs(toon->getRotation()), 20.0f);
    EXPECT_EQ(toon->getSpriteFrame(), eng::SpriteFrameCache::get()->getSpriteFrameByName("typo_cri1.png"));
    app->advance(0.45f);
    EXPECT_GT(toon->getPositionY(), 170.0f);
    app->advance(0.1f);
    EXPECT_FALSE(toon->isVisible());
    // The toon climbs 50 units in all, from 150 to 200, and is hidden by 0.55 s.
    EXPECT_NEAR(toon->getPositionY(), 200.0f, 0.01f);
}

TEST_F(DKnodeUiTest, TheEleventhToonReusesTheFirstAndUnknownKindsShowNothing)
{
    // Ten requests go once round the pool and bring the cursor back to 0. The modulo keeps each
    // kind within 0 to 5, because an unknown kind would not move the cursor.
    for (int i = 0; i < 10; ++i) {
        node->showToon(i % 6, {10.0f * static_cast<float>(i), 0});
    }
    EXPECT_EQ(node->getToonCursor(), 0);
    // 0.2 s is well inside a toon's life, so the next request hits sprite 0 while it is still
    // animating.
    app->advance(0.2f);
    node->showToon(1, {500, 400});
    EXPECT_EQ(node->getToonCursor(), 1);
    eng::Sprite* first = node->getToonSprite(0);
    EXPECT_FLOAT_EQ(first->getPositionX(), 500.0f) << "cut short and moved";
    EXPECT_FLOAT_EQ(first->getScale(), 0.0f) << "its pop starts over";
    node->showToon(6, {0, 0});
    node->showToon(-1, {0, 0});
    // Kinds 6 and -1 lie just outside the range on either side; neither uses up a sprite, so the
    // cursor stays at 1.
    EXPECT_EQ(node->getToonCursor(), 1);
}

TEST_F(DKnodeUiTest, ABonusShowsBothAmountsTheSecondLaterAndHigher)
{
    node->showBonus(15, 40, {300, 200});
    eng::Sprite* nice = node->getNiceSprite(0);
    eng::Sprite* bonus = node->getBonusSprite(0);
    EXPECT_EQ(label(nice), "+15");
    EXPECT_EQ(label(bonus), "+40");
    // The second amount starts 30 above the first, at 200 + 30.
    EXPECT_FLOAT_EQ(bonus->getPositionY(), 230.0f);
    app->advance(0.2f);
    EXPECT_GT(nice->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(bonus->getScale(), 0.0f) << "still waiting its 0.3 s";
    app->advance(2.2f);
    EXPECT_FALSE(nice->isVisible());
    EXPECT_FALSE(bonus->isVisible());
    EXPECT_NEAR(nice->getPositionY(), 300.0f, 0.01f);
    node->showBonus(1, 2, {0, 0});
    node->showBonus(1, 2, {0, 0});
    // The first bonus took pair 0; these two take pairs 1 and 2, and the cursor wraps to 0.
    EXPECT_EQ(node->getBonusCursor(), 0) << "three pop-up pairs in turn";
}

TEST_F(DKnodeUiTest, TheBattleWideHelpersReachOnlyALiveNode)
{
    DKnodeUi::showToonAt(0, {50, 60});
    EXPECT_TRUE(node->getToonSprite(0)->isVisible());
    node->deactivateAll();
    EXPECT_FALSE(node->getToonSprite(0)->isVisible());
    node->removeFromParent();
    app->step(0);
    EXPECT_EQ(DKnodeUi::current(), nullptr);
    // With no current node the helpers must simply return. No expectation follows, since reaching
    // the end of the test is the check.
    DKnodeUi::showToonAt(0, {50, 60});
    DKnodeUi::showBonusAt(1, 2, {50, 60});
}

}  // namespace

TEST_F(DKnodeUiTest, AKillsCoinRisesWithItsAmountAndGoes)
{
    const std::size_t before = node->getChildrenCount();
    node->showCoin(12, {300, 200});
    ASSERT_EQ(node->getChildrenCount(), before + 1);
    // The coin was just added, so it is the last child.
    eng::Node* coin = node->getChildren().back();
    bool amount = false;
    for (eng::Node* part : coin->getChildren()) {
        auto* text = dynamic_cast<eng::BitmapFontLabel*>(part);
        amount = amount || (text && text->getString() == "+12");
    }
    EXPECT_TRUE(amount);
    app->advance(0.5f);
    EXPECT_GT(coin->getPositionY(), 230.0f);
    app->advance(0.6f);
    // By 1.1 s the node has dropped the coin, so the coin pointer is not read from here on.
    EXPECT_EQ(node->getChildrenCount(), before);
    node->showCoin(0, {300, 200});  // nothing paid, nothing shown
    EXPECT_EQ(node->getChildrenCount(), before);
}
