/*
 * Checks the menu that leads to the tower and item upgrade windows, together with its star label
 * and its animated shop keeper. The fixture supplies layouts for the menu and both sub-windows,
 * and open() shows the menu under an owner that records reported tags. Pressing a choice adds a
 * sub-window as a child and moves the menu's panels away until that child closes. Reports from a
 * sub-window refresh the stars and may trigger a sound and a movement, and the end of a movement
 * makes the menu pick an idle from the random numbers, which is why the tests control the seed.
 */
#include "game/menus/DKupgradeSelect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/armature/armature_animation.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/director/director.h"
#include "engine/keys/key_code.h"
#include "engine/keys/key_dispatcher.h"
#include "engine/labels/label.h"
#include "engine/platform/random48.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menus/DKupgradeItem.h"
#include "game/menus/DKupgradeTower.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkZOrder.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/picture.h"

namespace {

// Tags 101 and 301 are what press() uses to open the tower and item windows. Panel_root and
// group_right are the two parts that must move away together.
const char* const kSelectLayout = R"({"version": 1, "designSize": [1024, 768], "root": {
  "type": "Panel", "children": [
    {"type": "Panel", "name": "Panel_root", "size": [1024, 768], "children": [
      {"type": "Text", "name": "Label_title", "position": [512, 600], "text": "?"},
      {"type": "Button", "name": "Button_tower", "tag": 101, "position": [350, 400], "size": [200, 200]},
      {"type": "Button", "name": "Button_item", "tag": 301, "position": [650, 400], "size": [200, 200]}]},
    {"type": "Panel", "name": "group_right", "position": [1024, 0], "size": [100, 768], "children": [
      {"type": "Button", "name": "Button_close", "tag": 65535, "position": [-50, 700], "size": [60, 60]}]}
  ]}})";

const char* const kPanelLayout = R"({"version": 1, "designSize": [1024, 768], "root": {
  "type": "Panel", "children": [
    {"type": "Text", "name": "Label_cash", "position": [100, 700], "text": "?"},
    {"type": "Panel", "name": "Panel_jimmy", "position": [100, 100], "size": [80, 160]}
  ]}})";

// The first button repeats tag 101 from the menu, but press() searches below the menu's own root.
const char* const kTreeLayout = R"({"version": 1, "designSize": [1024, 768], "root": {
  "type": "Panel", "children": [
    {"type": "Button", "tag": 101, "position": [200, 600], "size": [60, 60]},
    {"type": "Text", "name": "point", "position": [900, 740], "text": "?"},
    {"type": "Button", "tag": 65535, "position": [980, 740], "size": [40, 40]}
  ]}})";

const char* const kListLayout = R"({"version": 1, "designSize": [1024, 768], "root": {
  "type": "Panel", "children": [
    {"type": "ImageView", "name": "Image_listback", "anchor": [0, 0], "size": [400, 600], "children": [
      {"type": "ScrollView", "name": "ScrollView_list", "position": [20, 20], "size": [360, 500],
       "direction": "vertical", "children": [
        {"type": "Button", "name": "Button_item", "size": [340, 80]}]}]}
  ]}})";

const char* const kInfoLayout = R"({"version": 1, "designSize": [1024, 768], "root": {
  "type": "Panel", "children": [
    {"type": "ImageView", "name": "Image_ItemInfo", "anchor": [0, 0], "size": [400, 500], "children": [
      {"type": "Button", "name": "Button_upgrade", "tag": 65811, "position": [200, 80], "size": [200, 70]},
      {"type": "Button", "tag": 65535, "position": [370, 470], "size": [40, 40]}]}
  ]}})";

class DKupgradeSelectTest : public test::MenuFixture {
protected:
    DKupgradeSelectTest()
    {
        // The shop keeper picks its next idle at random: start every case from
        // the same numbers, whatever ran before.
        eng::Random48::seed(1);
        assets.writeText("ui/rw_panel_common_1.json", kPanelLayout);
        assets.writeText("ui/rw_upgrade_tower_1.json", kTreeLayout);
        assets.writeText("ui/rw_inventory_1.json", kListLayout);
        assets.writeText("ui/rw_upgrade_item_1.json", kInfoLayout);
        assets.writeText("select.json", kSelectLayout);
        startApp(assets.path());
        addShopKeeper();
        // The shop keeper picks his next idle at random: the same pick
        // whichever tests ran before.
        eng::Random48::seed(1);
    }

    void open()
    {
        window = DKupgradeSelect::create("select.json", {0, 0}, toOwner());
        showUnderOwner(window, kPopupZOrder, 0.5f);
    }
    eng::Widget* find(const char* name) const { return window->getRoot()->findChildByName(name); }
    // Calls the window's handler directly instead of sending a touch, so the position and
    // visibility of the button play no part.
    void press(int tag)
    {
        window->onUiControl(UICTRL_BUTTON, 2, window->getRoot()->findChildByTag(tag));
    }
    std::string movement() const
    {
        return window->getJimmy()->getAnimation()->getCurrentMovementName();
    }
    template <class T>
    T* child() const
    {
        return childOf<T>(window);
    }

    test::TempAssetDir assets;
    DKupgradeSelect* window = nullptr;
};

}  // namespace

TEST_F(DKupgradeSelectTest, ShowsTitlesStarsAndAnIdleShopKeeperAndIsModal)
{
    // The label shows free stars before the total, so unequal numbers reveal a swap.
    DKplayerdata::ref().zstarFree = 7;
    DKplayerdata::ref().zstar = 12;
    open();
    EXPECT_EQ(window->getZstarLabel()->getString(), "7/12");
    EXPECT_EQ(dynamic_cast<eng::Text*>(find("Label_title"))->getString(), "SELECT UPGRADE");
    auto* tower = dynamic_cast<eng::Button*>(find("Button_tower"));
    EXPECT_EQ(tower->getTitleText(), "TOWER/BASECAMP");
    ASSERT_NE(tower->getTitleRenderer(), nullptr);
    // The caption stands under the picture, inside the choice's frame.
    const eng::Label* caption = tower->getTitleRenderer();
    const eng::Size frame = tower->getContentSize();
    // The position is taken as the caption's centre: it must be below the middle of the 200 high
    // button, and half the caption's height further down must still be inside the frame.
    EXPECT_LT(caption->getPosition().y, frame.height * 0.5f);
    EXPECT_GE(caption->getPosition().y - caption->getContentSize().height * 0.5f, 0.0f);
    EXPECT_LE(caption->getContentSize().width, frame.width);
    EXPECT_EQ(dynamic_cast<eng::Button*>(find("Button_item"))->getTitleText(), "HERO/MAIN WEAPONS");

    ASSERT_NE(window->getJimmy(), nullptr);
    EXPECT_EQ(movement(), "idle1");
    EXPECT_EQ(window->getJimmy()->getParent()->getName(), "Panel_jimmy");
    EXPECT_TRUE(window->isTouchEnabled());
    ASSERT_NE(window->getBackLayer(), nullptr);
    EXPECT_EQ(window->getBackLayer()->getTag(), 220);
}

TEST_F(DKupgradeSelectTest, EachSubWindowHidesTheMenuUntilItCloses)
{
    open();
    // Each closed by its close button's job and by Esc: Esc backs out one
    // step, to this menu, never past it to the map.
    for (const auto& [tag, byEscape] : {std::pair{101, false}, std::pair{301, false},
                                        std::pair{101, true}, std::pair{301, true}}) {
        SCOPED_TRACE(testing::Message() << tag << (byEscape ? " Esc" : " close"));
        press(tag);
        // The two pointer types are unrelated to the conditional operator, so both are cast to the
        // shared base.
        DKccsUi* sub = tag == 101 ? static_cast<DKccsUi*>(child<DKupgradeTower>())
                                  : static_cast<DKccsUi*>(child<DKupgradeItem>());
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->getLocalZOrder(), 1);
        // 900 is beyond the design height of 768, so panels that normally stand at 0 are off the
        // screen.
        EXPECT_EQ(find("Panel_root")->getPositionY(), 900);
        EXPECT_EQ(find("group_right")->getPositionY(), 900);
        EXPECT_EQ(movement(), "change");

        // Back to an idle first, so that the "change" seen after closing must come from the
        // closing and not from the opening.
        window->getJimmy()->playAni("idle1", DKccsSpr::kLoop);
        app->advance(0.5f);
        if (byEscape) {
            EXPECT_TRUE(app->director().getKeyDispatcher().dispatchKey(eng::KeyCode::Escape));
        } else {
            sub->closeAnim();
        }
        // Long enough for the sub-window to finish closing, but it must stay short enough that
        // "change" has not yet given way to an idle, or the last check of the round fails.
        app->advance(0.5f);
        EXPECT_EQ(window->getParent(), owner);
        EXPECT_EQ(find("Panel_root")->getPositionY(), 0);
        EXPECT_EQ(find("group_right")->getPositionY(), 0);
        EXPECT_EQ(movement(), "change");
    }
    EXPECT_EQ(child<DKupgradeTower>(), nullptr);
    EXPECT_EQ(child<DKupgradeItem>(), nullptr);
    EXPECT_TRUE(owner->tags.empty());
}

TEST_F(DKupgradeSelectTest, SubWindowReportsRefreshTheStarsWithTheirOwnSoundAndMove)
{
    open();
    const struct {
        int tag;
        int effect;  // -1: none
        const char* movement;
    } cases[] = {
        {DKupgradeTower::TAG_UPGRADE_BOUGHT, 31, "buy1"},
        {TAG_BUY, 31, "buy1"},
        {DKupgradeItem::TAG_ITEM_DOWNGRADE, 10, "change"},
        {DKupgradeTower::TAG_UPGRADES_RESET, -1, "idle1"},
    };
    // Raised for each case, so the label has to read 1/0, 2/0 and so on, and a label left from the
    // case before would fail.
    int stars = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // With a known starting movement, the reset case can show that its report leaves the shop
        // keeper alone, and the others that theirs does not.
        window->getJimmy()->playAni("idle1", DKccsSpr::kLoop);
        // For the silent case the last effect would still be the one from the case before, so the
        // number of effects played is compared instead.
        const std::size_t played =
            audio.pathsOf(eng::headless::HeadlessAudio::Op::PlayEffect).size();
        DKplayerdata::ref().zstarFree = ++stars;
        window->onSubWindowBtn(taggedNode(c.tag));
        EXPECT_EQ(window->getZstarLabel()->getString(), std::to_string(stars) + "/0");
        EXPECT_EQ(movement(), c.movement);
        if (c.effect < 0) {
            EXPECT_EQ(audio.pathsOf(eng::headless::HeadlessAudio::Op::PlayEffect).size(), played);
        } else {
            EXPECT_EQ(lastEffect(), effectPath(c.effect));
        }
    }
}

TEST_F(DKupgradeSelectTest, AfterEachMovementTwoIdlesInThreeAreTheFirst)
{
    open();
    DKccsSpr* jimmy = window->getJimmy();
    // Events are handed in directly here, without waiting for the animation to send them.
    window->onAnimationEvent(jimmy, eng::MovementEventType::Start, "idle1");
    jimmy->playAni("change", DKccsSpr::kPlayOnce);
    window->onAnimationEvent(jimmy, eng::MovementEventType::Start, "change");
    EXPECT_EQ(movement(), "change") << "a start changes nothing";

    int seen[3] = {};
    for (int seed = 1; seed <= 60; ++seed) {
        eng::Random48::seed(seed);
        const std::int32_t first = eng::Random48::next();
        const std::int32_t second = eng::Random48::next();
        // The first draw decides on idle1 unless it divides by 3, and only then does the second
        // choose by parity. A first draw of 7 leaves 1 and gives idle1; 9 leaves 0, so an even
        // second draw gives idle2 and an odd one idle3.
        const char* expected = first % 3 > 0 ? "idle1" : second % 2 == 0 ? "idle2" : "idle3";
        // Seeding again makes the window draw the same two numbers; an extra draw before its pick
        // would break the match.
        eng::Random48::seed(seed);
        // Odd seeds send Complete and even ones LoopComplete, as both kinds of ending must pick an
        // idle.
        window->onAnimationEvent(
            jimmy,
            seed % 2 ? eng::MovementEventType::Complete : eng::MovementEventType::LoopComplete,
            "change");
        // Has to stop the test on a mismatch, because the last character of the name becomes the
        // index below: idle3 gives 2, and another name could fall outside the array.
        ASSERT_EQ(movement(), expected) << seed;
        ++seen[movement().back() - '1'];
    }
    EXPECT_GT(seen[0], seen[1] + seen[2]);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);

    // The real call-back: a movement played once picks the next idle.
    jimmy->playAni("change", DKccsSpr::kPlayOnce);
    // The seed is not set again for this part, so only the "idle" prefix is checked and not which
    // one was picked.
    app->advance(1.0f);
    EXPECT_EQ(movement().rfind("idle", 0), 0u) << movement();
}

TEST_F(DKupgradeSelectTest, ClosingSavesReportsAndOnLeavingDropsTheShopKeeperAndReportsAgain)
{
    open();
    std::string name;
    DKplayerdata::ref().getCurrentFilename(name);
    window->closeAnim();
    app->advance(0.5f);
    // One report comes from closing and one from leaving, both with the close button's tag.
    EXPECT_EQ(owner->tags, (std::vector<int>{65535, 65535}));
    // The window has left its owner by now, so the remaining checks do not touch the window
    // pointer.
    EXPECT_EQ(owner->getChildrenCount(), 0u);
    EXPECT_FALSE(DKanimMgr::ref().isArmatureLoaded("ui_jimmy"));
    EXPECT_TRUE(std::filesystem::exists(app->writableDir() + name));
}
