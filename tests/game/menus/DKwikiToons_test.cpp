/*
 * Checks the page that replays cutscenes: which ones are locked, what a locked one says, and which
 * tags open the viewer. The profile's record of viewed cartoons decides the look of the buttons,
 * so it is set before the page is created. A tap on a seen cartoon adds a viewer as a child of the
 * page, and a locked one adds a short message instead. The viewer needs picture data, so small
 * armatures are put in the cache for the cartoons that get opened.
 */
#include "game/menus/DKwikiToons.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/armature/armature_data_cache.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/formats/armature_description.h"
#include "engine/formats/armature_json.h"
#include "engine/scene/scene.h"
#include "engine/textures/texture_cache.h"
#include "engine/ui/widget.h"
#include "game/menus/DKcartoonShow.h"
#include "game/progress/DKplayerdata.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"

namespace {

std::string toonsLayout()
{
    std::string buttons;
    // Cartoon n has tag 1000 + n and x 120 n, so cartoon 4 is tag 1004 at x 480. All seven buttons
    // share one name and can be told apart only by tag.
    for (int n = 1; n <= 7; ++n) {
        // The comma goes before each button except the first, since these are the only children of
        // their panel and JSON allows no trailing comma.
        buttons += std::string(n == 1 ? "" : ",") + R"({"type": "Button", "name": "Button_toon", "tag": )" +
                   std::to_string(1000 + n) + R"(, "position": [)" + std::to_string(120 * n) +
                   R"(, 400], "size": [100, 100]})";
    }
    return R"({
  "version": 1,
  "designSize": [1024, 768],
  "root": {"type": "Panel", "children": [
    {"type": "Panel", "name": "Panel_root", "size": [1024, 768], "children": [)" +
           buttons + R"(]}]}
})";
}

class DKwikiToonsTest : public test::MenuFixture {
protected:
    void SetUp() override
    {
        startApp(assets.root());
        assets.addFile("ui/rw_wiki_toons_1.json", toonsLayout());
        // Put straight into the texture cache under the padlock's path, so no image file is
        // needed.
        eng::TextureCache::get()->addTexture("ui/icon_lock.png",
                                             test::makeSolidTexture(40, 40, {90, 90, 90, 255}));
        // The first pages of cartoons 4 and 7: a cartoon without its first
        // page is not opened at all.
        for (const int page : {11, 19}) {
            addPage(page);
        }
    }
    // Builds the least that counts as a page: one bone and one movement of 10 frames, with a key
    // at its end. The cache key carries the page's name, so page 11 is stored as
    // "scene/zombiecomic_pg11.ExportJson".
    static void addPage(int page)
    {
        const std::string name = "pg" + std::to_string(page);
        eng::ArmatureDescription d;
        eng::ArmatureBoneDescription panel;
        panel.name = "panel";
        d.bones = {panel};
        eng::ArmatureMovementDescription movement;
        movement.name = name;
        movement.frames = 10;
        eng::ArmatureKeyFrame last;
        last.frame = 10;
        movement.timelines = {{"panel", {eng::ArmatureKeyFrame{}, last}}};
        d.movements = {movement};
        ASSERT_TRUE(eng::ArmatureDataCache::get()->addArmatureFromMemory(
            "scene/zombiecomic_" + name + ".ExportJson", eng::writeArmatureJson(d)));
    }
    eng::Widget* button(int n) const { return page->getRoot()->findChildByTag(1000 + n); }
    void tapWidget(const eng::Widget* widget) { tapOn(widget, 0.1f); }
    // Null when no cartoon is open, which is how the tests see that a tap was refused.
    DKcartoonShow* viewer() const
    {
        return dynamic_cast<DKcartoonShow*>(page->getChildByTag(DKwikiToons::TAG_CARTOON_VIEW));
    }

    test::DataAssets assets;
    DKwikiToons* page = nullptr;
};

}  // namespace

TEST_F(DKwikiToonsTest, UnseenCartoonsAreDarkAndLockedSeenOnesPlayAgain)
{
    // Every cartoon except 3 is marked as seen, so the locked button has seen ones on both sides.
    for (int n : {1, 2, 4, 5, 6, 7}) {
        DKplayerdata::ref().setCartoonViewed(n);
    }
    page = DKwikiToons::create("ui/rw_wiki_toons_1.json", {0, 0}, sReport{});
    ASSERT_NE(page, nullptr);
    app->scene().addChild(page);
    app->advance(0.2f);

    // Locked: dark with a padlock, and a tap says what unlocks it.
    EXPECT_EQ(button(3)->getColor(), eng::Color3B(88, 88, 88));
    EXPECT_NE(button(3)->getChildByTag(DKwikiToons::kTagLock), nullptr);
    EXPECT_TRUE(button(4)->isTouchEnabled());
    EXPECT_EQ(button(4)->getColor(), eng::Color3B::White);
    EXPECT_EQ(button(4)->getChildByTag(DKwikiToons::kTagLock), nullptr);

    tapWidget(button(3));
    // The locked button still takes the tap, but it answers with a message and not with the
    // viewer.
    EXPECT_EQ(viewer(), nullptr);
    const auto* pop = page->getChildByTag(DKwikiToons::kTagLockedPop);
    ASSERT_NE(pop, nullptr);
    app->advance(3.0f);  // it goes by itself
    EXPECT_EQ(page->getChildByTag(DKwikiToons::kTagLockedPop), nullptr);

    tapWidget(button(4));
    ASSERT_NE(viewer(), nullptr);
    // Buttons count from 1 and the viewer from 0, so cartoon 4 is index 3.
    EXPECT_EQ(viewer()->getCartoonIndex(), 3);
    EXPECT_EQ(viewer()->getLocalZOrder(), 2114);
}

TEST_F(DKwikiToonsTest, ALockedCartoonNamesTheStageThatUnlocksIt)
{
    // Without a text table the keys read as they are; the stage's name is
    // the area's key and the stage's number.
    const struct {
        int cartoon;
        const char* reason;
    } cases[] = {
        {1, "Start WellMart 1\nto unlock this cutscene"},
        {2, "Clear WellMart 5\nto unlock this cutscene"},
        {5, "Clear Orange St. 5\nto unlock this cutscene"},
        {6, "Start Hospital 5\nto unlock this cutscene"},
        {7, "Clear Hospital 5\nto unlock this cutscene"},
        {0, ""},
        {8, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DKwikiToons::lockedReason(c.cartoon), c.reason) << c.cartoon;
    }
}

TEST_F(DKwikiToonsTest, OnlyCartoonsOneToSevenCanBeOpened)
{
    page = DKwikiToons::create("ui/rw_wiki_toons_1.json", {0, 0}, sReport{});
    ASSERT_NE(page, nullptr);
    app->scene().addChild(page);
    // 1000 and 1008 are the nearest tags on either side of the valid 1001 to 1007. The page is
    // called directly because the layout has no buttons with these tags.
    for (int tag : {1000, 1008, 1999}) {
        page->showDesc(tag, nullptr);
        EXPECT_EQ(viewer(), nullptr) << tag;
    }
    // This test marks nothing as viewed, yet the call opens the last cartoon: showDesc checks the
    // range of the tag, and the lock is left to the handling of taps.
    page->showDesc(1007, nullptr);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->getCartoonIndex(), 6);
}
