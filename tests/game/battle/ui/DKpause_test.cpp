#include "game/battle/ui/DKpause.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/menus/menu.h"
#include "engine/menus/menu_item.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"
#include "engine/ui/button.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/shell/DKtags.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/report_recorder.h"
#include "tests/support/touch_input.h"

namespace {

using Owner = test::ReportRecorder;

// A plain struct that each test builds as a local, not a gtest fixture class. Since app is a
// member, it exists before the constructor body runs and outlives the destructor body, so both
// singleton resets happen with the app alive.
struct PauseFixture {
    PauseFixture()
    {
        test::resetGameSingletons();
        // Pictures for the question box's buttons, so they can be tapped.
        const std::vector<std::uint8_t> pixels(120 * 60 * 4, 255);
        for (const char* name : {"ui/btn1_yes.png", "ui/btn1_no.png"}) {
            eng::TextureCache::get()->addTexture(name,
                                                 eng::Texture::createFromPixels(120, 60, pixels));
        }
        owner = Owner::create();
        app.scene().addChild(owner);
        pause = DKpause::create(TAG_BATTLE_RESUME, eng::Color4B{1, 1, 1, 100},
                                sReport(owner, &Owner::onReport), nullptr);
        owner->addChild(pause, 150);
        app.step(0);
    }
    ~PauseFixture() { test::resetGameSingletons(); }

    // Gives the centre of a choice in world coordinates, ready for test::tap. Half the content
    // size is the centre in the item's own space, so the result holds wherever the menu and window
    // are placed. An unknown tag fails the test but still returns a default point.
    eng::Vec2 itemCentre(int tag) const
    {
        for (eng::Node* child : pause->getMenu()->getChildren()) {
            if (child->getTag() == tag) {
                const eng::Size size = child->getContentSize();
                return child->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
            }
        }
        ADD_FAILURE() << "no item " << tag;
        return {};
    }
    // The question box is a direct child of the pause window only while a question is open; at
    // other times this returns null, which tests use to see that the box has gone.
    DKmsgBox* box() const
    {
        for (eng::Node* child : pause->getChildren()) {
            if (auto* found = dynamic_cast<DKmsgBox*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // Taps a button of the open question: 0 is yes and 1 is no. It already spends 0.4 s, which
    // callers must count in their timing. A failed assertion here leaves only this helper, and the
    // calling test goes on.
    void answer(int which)
    {
        app.advance(0.4f);  // the box pops in before its buttons can be hit
        DKmsgBox* question = box();
        ASSERT_NE(question, nullptr);
        eng::Button* button = question->getButtons()[which];
        const eng::Size size = button->getContentSize();
        test::tap(1, button->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    }

    test::HeadlessApp app{{1280, 720}};
    Owner* owner = nullptr;
    DKpause* pause = nullptr;
};

TEST(DKpause, ItemsStandInAColumnUnderTheTitleWithResumeFirst)
{
    PauseFixture f;
    // The choices stand 88 apart, from 464 down to 200, centred on half of the 1280 wide screen.
    const struct {
        int tag;
        float y;
    } rows[] = {{TAG_BATTLE_RESUME, 464},
                {TAG_BATTLE_RESTART, 376},
                {TAG_BATTLE_LEAVE, 288},
                {TAG_BATTLE_CONTROLS, 200}};
    for (const auto& row : rows) {
        const eng::Vec2 centre = f.itemCentre(row.tag);
        EXPECT_FLOAT_EQ(centre.x, 640) << row.tag;
        EXPECT_FLOAT_EQ(centre.y, row.y) << row.tag;
    }
    // The keys line is the panel's last line, inside it: outside, it ran over the HUD.
    const eng::Node* keys = f.pause->getChildByTag(DKpause::kTagKeysHint);
    ASSERT_NE(keys, nullptr);
    const eng::Node* body = nullptr;
    for (const eng::Node* child : f.pause->getChildren()) {
        // The panel's body is recognised by its local z order of 1; if several children had that
        // order, the last one would be used.
        body = child->getLocalZOrder() == 1 ? child : body;
    }
    ASSERT_NE(body, nullptr);
    const eng::Rect line = keys->getBoundingBox();
    const eng::Rect panel = body->getBoundingBox();
    // Two opposite corners inside the panel are enough to prove that the whole line is inside.
    EXPECT_TRUE(panel.containsPoint(line.origin) &&
                panel.containsPoint({line.getMaxX(), line.getMaxY()}));
    // The line's top edge must stay under 178, which is 22 below the centre of the last choice.
    EXPECT_LT(line.getMaxY(), 200 - 22) << "under the last choice";
}

TEST(DKpause, ResumeReportsTheItemAndRemovesTheWindow)
{
    PauseFixture f;
    test::tap(1, f.itemCentre(TAG_BATTLE_RESUME));
    EXPECT_EQ(f.owner->tags, std::vector<int>{TAG_BATTLE_RESUME});
    // Resume asks no question: the one tap both reports and takes the window off its owner.
    EXPECT_TRUE(f.owner->getChildren().empty());
}

TEST(DKpause, LeavingAsksFirstAndReportsATenthOfASecondAfterYes)
{
    PauseFixture f;
    test::tap(1, f.itemCentre(TAG_BATTLE_LEAVE));
    ASSERT_NE(f.box(), nullptr);
    // The box carries the tag of the choice that opened it, which tells leaving from restarting.
    EXPECT_EQ(f.box()->getTag(), TAG_BATTLE_LEAVE);
    EXPECT_FALSE(f.pause->getMenu()->isEnabled());

    f.answer(0);
    f.app.advance(0.75f);  // the box's closing animation, then its report
    // Closing the box does not report yet. The tag arrives in the next 0.12 s, covering the tenth
    // of a second the pause window waits after the yes.
    EXPECT_TRUE(f.owner->tags.empty());
    f.app.advance(0.12f);
    EXPECT_EQ(f.owner->tags, std::vector<int>{TAG_BATTLE_LEAVE});
    EXPECT_TRUE(f.owner->getChildren().empty());
}

TEST(DKpause, NoGivesTheMenuBackAndRestartStillWorksAfterwards)
{
    PauseFixture f;
    // Counts the visible children other than the question box, so the same count before and after
    // a question shows that the whole panel came back.
    const auto panelShown = [&f] {
        int shown = 0;
        for (const eng::Node* child : f.pause->getChildren()) {
            shown += !dynamic_cast<const DKmsgBox*>(child) && child->isVisible();
        }
        return shown;
    };
    const int before = panelShown();
    ASSERT_GT(before, 2);  // the panel, its title, the choices, the keys line
    test::tap(1, f.itemCentre(TAG_BATTLE_RESTART));
    // The question stands alone: no pause choice shows around it.
    EXPECT_EQ(panelShown(), 0);
    ASSERT_NE(f.box(), nullptr);
    EXPECT_TRUE(f.box()->isVisible());
    f.answer(1);
    f.app.advance(1.0f);
    EXPECT_TRUE(f.owner->tags.empty());
    EXPECT_TRUE(f.pause->getMenu()->isEnabled());
    // After a no, the box is gone, the menu takes taps again and nothing has been reported, so the
    // window is ready for another question.
    EXPECT_EQ(f.box(), nullptr);
    EXPECT_EQ(panelShown(), before);

    test::tap(1, f.itemCentre(TAG_BATTLE_RESTART));
    f.answer(0);
    f.app.advance(1.0f);
    // Exactly one tag is recorded, so the earlier refusal left no pending report behind.
    EXPECT_EQ(f.owner->tags, std::vector<int>{TAG_BATTLE_RESTART});
}

/// Stands for the battle under the pause screen.
class Battle : public eng::Layer {
public:
    static Battle* create()
    {
        return eng::createAutoreleased(new Battle, [](Battle& b) {
            b.setTouchEnabled(true);
            return b.init();
        });
    }
    // Claims any touch that reaches it, so a single touch slipping past the pause window would
    // show in the count.
    bool onTouchBegan(eng::Touch&, const eng::TouchEvent&) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
};

TEST(DKpause, TakesTouchesAwayFromTheBattleBelow)
{
    PauseFixture f;
    Battle* battle = Battle::create();
    // Added at order 0, under the pause window's 150, so the window has the first chance at the
    // tap.
    f.owner->addChild(battle, 0);
    f.app.step(0);
    // A point near the corner, away from the choices: the pause window must take it from the
    // battle without reporting anything.
    test::tap(1, {20, 20});
    EXPECT_EQ(battle->touches, 0);
    EXPECT_TRUE(f.owner->tags.empty());
}

}  // namespace
