/*
 * Checks the menu that leads to the four wiki pages: its captions, the opening and closing of each
 * page, and its own closing. Each test gets a menu already on the scene, made from a layout in
 * memory, and taps its entries. A page opens as a child of the menu, which hides itself until the
 * page reports its close back to it. Only the menu's own close reaches the recorder that stands in
 * for the menu's owner.
 */
#include "game/menus/DKwikiSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/ref_ptr.h"
#include "engine/labels/label.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/menus/DKwikiToons.h"
#include "game/menus/DKwikiTower.h"
#include "game/menus/DKwikiUnit.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKtags.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/touch_input.h"

namespace {

// The close button sits in a group at x 1024 with an offset of -50, so it appears at (974, 720).
// It belongs to a different group from the entries, and both groups have to be hidden while a page
// is open.
const char* const kMenuLayout = R"({
  "version": 1,
  "designSize": [1024, 768],
  "root": {"type": "Panel", "children": [
    {"type": "Panel", "name": "Panel_root", "size": [1024, 768], "children": [
      {"type": "Button", "name": "Button_tower", "tag": 66119, "position": [200, 400], "size": [160, 160]},
      {"type": "Button", "name": "Button_zombie", "tag": 66121, "position": [400, 400], "size": [160, 160]},
      {"type": "Button", "name": "Button_tips", "tag": 66125, "position": [600, 400], "size": [160, 160]},
      {"type": "Button", "name": "Button_toons", "tag": 66123, "position": [800, 400], "size": [160, 160]}]},
    {"type": "Panel", "name": "group_right", "position": [1024, 0], "size": [10, 10], "children": [
      {"type": "Button", "name": "Button_close", "tag": 65535, "position": [-50, 720], "size": [60, 60]}]}]}
})";

// Each page: its body and a close button away from the menu's own.
const char* const kPageLayout = R"({
  "version": 1,
  "designSize": [1024, 768],
  "root": {"type": "Panel", "children": [
    {"type": "Panel", "name": "Panel_root", "size": [1024, 768], "children": [
      {"type": "Button", "name": "Button_101", "tag": 101, "touchEnabled": false, "position": [300, 300], "size": [100, 100]},
      {"type": "Button", "name": "Button_1001", "tag": 1001, "position": [500, 300], "size": [100, 100]}]},
    {"type": "Button", "name": "Button_page_close", "tag": 65535, "position": [60, 60], "size": [60, 60]}]}
})";

// Holds a running app with the menu on its scene. The recorder takes the menu's reports, and the
// extra reference keeps the menu usable after it has left the scene.
class DKwikiSelectTest : public test::MenuFixture {
protected:
    void SetUp() override
    {
        startApp(assets.root());
        assets.addFile("ui/rw_wiki_1.json", kMenuLayout);
        // All four pages share one layout. Its close button has the same tag as the menu's but
        // another name and place, so a test can tell which of the two it taps.
        for (const char* page : {"ui/rw_wiki_tower_1.json", "ui/rw_wiki_unit_1.json",
                                 "ui/rw_wiki_toons_1.json", "ui/rw_tip_window_1.json"}) {
            assets.addFile(page, kPageLayout);
        }
        // One unit row that matches both the page's button 1001 and the single zombie marked as
        // met below.
        test::unitTable().add({{"id", "1001"}}).writeTo(assets, "unit");
        listener = test::ReportRecorder::create();
        DKplayerdata::ref().metZombies = {1001};
        DKplayerdata::ref().metDirty = true;
        menu = DKwikiSelect::create("ui/rw_wiki_1.json", {0, 0},
                                    listener->report());
        ASSERT_NE(menu, nullptr);
        // The scene gives up the menu when it closes. Without this reference the last test would
        // read the parent of a freed menu.
        hold = menu;
        app->scene().addChild(menu);
        app->advance(0.5f);
    }
    void TearDown() override
    {
        // Lets go of the menu before the base class tears down. Left to the fixture's destructor,
        // the release would come only after that.
        hold = nullptr;
        MenuFixture::TearDown();
    }
    eng::Widget* find(const char* name) const { return menu->getRoot()->findChildByName(name); }
    void tapWidget(const eng::Widget* widget) { tapOn(widget, 0.5f); }
    // The entries and the close group must be shown or hidden together. A mismatch fails the test
    // here, and the result itself is that of the entries.
    bool menuShown() const
    {
        const bool shown = find("Panel_root")->isVisible() && find("Panel_root")->isEnabled();
        EXPECT_EQ(shown, find("group_right")->isVisible() && find("group_right")->isEnabled());
        return shown;
    }
    // Returns the common base type so that the instances for different pages have the same
    // signature and fit in one table of member pointers. Null means that no page of that type is a
    // direct child of the menu.
    template <class T>
    DKccsUi* openPage() const
    {
        for (eng::Node* child : menu->getChildren()) {
            if (auto* page = dynamic_cast<T*>(child)) {
                return page;
            }
        }
        return nullptr;
    }

    // Outlives the scene, which the menu reports to as it ends.
    eng::RefPtr<test::ReportRecorder> listener;
    test::DataAssets assets;
    DKwikiSelect* menu = nullptr;
    eng::RefPtr<DKwikiSelect> hold;
};

}  // namespace

TEST_F(DKwikiSelectTest, EntriesAreCaptionedUnderTheirPicturesInsideTheirFrames)
{
    const struct {
        int tag;
        const char* caption;
    } entries[] = {{66119, "Tower Info"},
                   {66121, "Zombie Info"},
                   {66125, "View Tips"},
                   {66123, "View Cutscene"}};
    for (const auto& e : entries) {
        auto* button = dynamic_cast<eng::Button*>(menu->getRoot()->findChildByTag(e.tag));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTitleText(), e.caption);
        // Under the picture, inside the entry's frame.
        const eng::Label* caption = button->getTitleRenderer();
        // The frames are 160 by 160, so a caption must be centred below y 80. One that is 20 high
        // must also be centred at 10 or more, or its lower edge would leave the frame.
        const eng::Size frame = button->getContentSize();
        EXPECT_LT(caption->getPosition().y, frame.height * 0.5f) << e.caption;
        EXPECT_GE(caption->getPosition().y - caption->getContentSize().height * 0.5f, 0.0f)
            << e.caption;
        EXPECT_LE(caption->getContentSize().width, frame.width) << e.caption;
    }
    EXPECT_TRUE(menuShown());
}

TEST_F(DKwikiSelectTest, EachEntryOpensItsPageAndTheMenuComesBackWhenItCloses)
{
    const struct {
        int tag;
        DKccsUi* (DKwikiSelectTest::*page)() const;
    } entries[] = {{DKwikiSelect::TAG_TOWER_INFO, &DKwikiSelectTest::openPage<DKwikiTower>},
                   {DKwikiSelect::TAG_ZOMBIE_INFO, &DKwikiSelectTest::openPage<DKwikiUnit>},
                   {DKwikiSelect::TAG_VIEW_TIPS, &DKwikiSelectTest::openPage<DKtipWindow>},
                   {DKwikiSelect::TAG_VIEW_CUTSCENE, &DKwikiSelectTest::openPage<DKwikiToons>}};
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.tag);
        tapWidget(menu->getRoot()->findChildByTag(entry.tag));
        // Calls the openPage instance that belongs to this entry, so opening the wrong kind of
        // page gives null and fails.
        DKccsUi* page = (this->*entry.page)();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getLocalZOrder(), 10);
        EXPECT_FALSE(menuShown());
        // Looked up in the page's own tree, so the tap closes the page and not the menu.
        tapWidget(page->getRoot()->findChildByName("Button_page_close"));
        // The page must be gone from the menu's children before the next round, otherwise pages
        // would pile up over the entries.
        EXPECT_EQ((this->*entry.page)(), nullptr);
        EXPECT_TRUE(menuShown());
    }
    // The pages report to the menu only.
    EXPECT_TRUE(listener->tags.empty());
}

TEST_F(DKwikiSelectTest, ClosingReportsAndLeavingTheStageReportsOnceMore)
{
    tapWidget(menu->getRoot()->findChildByTag(DKwikiSelect::TAG_TOWER_INFO));
    tapWidget(find("Button_close"));  // covered by the page: nothing happens
    // Neither opening the page nor tapping the covered close button may reach the listener, so
    // both reports counted below come from closing the menu.
    EXPECT_TRUE(listener->tags.empty());
    // Closing the page first, then the menu.
    tapWidget(openPage<DKwikiTower>()->getRoot()->findChildByTag(TAG_CLOSE));
    tapWidget(find("Button_close"));
    // The first report comes from the close button and the second from the menu leaving the stage,
    // so an owner has to cope with hearing the same tag twice.
    EXPECT_EQ(listener->tags, (std::vector<int>{TAG_CLOSE, TAG_CLOSE}));
    EXPECT_EQ(menu->getParent(), nullptr);
}
