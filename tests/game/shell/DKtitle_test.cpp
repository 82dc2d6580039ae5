/*
 * Runs the layer that swaps between the title screen and the world map, using three small layouts
 * and the real menu classes. Each test opens the layer under an owner with a start tag, then
 * drives a child menu or start() and looks at which children the layer has. Switching screens
 * stays inside the layer; starting a battle empties it and is reported to the owner through the
 * layer's tag. Requests coming from a child menu take effect on a later step, so those tests move
 * time before checking.
 */
#include "game/shell/DKtitle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "game/data/DKgamedata.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKstartSetup.h"
#include "game/menus/DKtitleMenu.h"
#include "game/menus/DKworldmap.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"

namespace {

const char* const kTitleLayout = R"({"version": 1, "designSize": [1024, 768], "root": {"type": "Panel",
  "children": [{"type": "Button", "name": "Button_start", "tag": 1007, "position": [512, 200], "size": [200, 60]}]}})";

// The Panel_mapview_pos panel marks the spot the map's icon has to line up with. Button_title is
// the button that the tests look up as TAG_BACK_TO_TITLE.
const char* const kMapMenuLayout = R"({"version": 1, "designSize": [1024, 768], "root": {"type": "Panel",
  "children": [
    {"type": "Panel", "name": "group_left", "position": [0, 600], "size": [300, 160], "children": [
      {"type": "Panel", "name": "Panel_mapview_pos", "position": [20, 10], "size": [100, 80]}]},
    {"type": "Button", "name": "Button_title", "tag": 65694, "position": [60, 60], "size": [60, 60]}]}})";

// The loc widgets carry their stage number as tag, which is how the location test finds stage 11.
const char* const kMapBackLayout = R"({"version": 1, "designSize": [1024, 768], "root": {"type": "Panel",
  "children": [{"type": "ImageView", "name": "Image_back", "size": [1024, 768], "anchor": [0, 0], "children": [
    {"type": "Widget", "name": "loc11", "tag": 11, "position": [100, 300], "size": [20, 20]},
    {"type": "Widget", "name": "loc12", "tag": 12, "position": [300, 300], "size": [20, 20]},
    {"type": "Widget", "name": "map_icon", "position": [100, 700], "size": [10, 10]},
    {"type": "ImageView", "name": "map_cursor", "size": [10, 10]}]}]}})";

class DKtitleTest : public test::MenuFixture {
protected:
    void SetUp() override
    {
        // The layouts are written before the app starts on the folder.
        assets.writeText("ui/rw_title_1.json", kTitleLayout);
        assets.writeText("ui/rw_mapmenu_1.json", kMapMenuLayout);
        assets.writeText("ui/rw_mapback_1.json", kMapBackLayout);
        startApp(assets.path());
        // Both singletons are built here so that any message box they raise is cleared below, and
        // the boxes a test sees come from the layer.
        DKgamedata::ref();
        DKanimMgr::ref();
        app->platform().clearMessageBoxes();
    }
    void open(int tag)
    {
        title = DKtitle::create(tag, toOwner());
        showUnderOwner(title);
    }
    template <class T>
    T* only() const
    {
        T* found = nullptr;
        int count = 0;
        for (eng::Node* child : title->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child)) {
                found = t;
                ++count;
            }
        }
        return count == 1 ? found : nullptr;
    }
    bool showsTitle() const { return title->getChildrenCount() == 1 && only<DKtitleMenu>(); }
    bool showsWorldMap() const
    {
        // The total count matters too: it rules out a title menu still sitting beside the two map
        // parts.
        return title->getChildrenCount() == 2 && only<DKmapmenu>() && only<DKworldmap>();
    }
    std::vector<std::string> boxLines() const { return app->messageBoxLines(); }

    test::TempAssetDir assets;
    DKtitle* title = nullptr;
};

}  // namespace

TEST_F(DKtitleTest, StartTagsChooseTheScreenAndAnUnknownOneFallsBackToTheTitle)
{
    open(TAG_TITLE);
    EXPECT_TRUE(showsTitle());
    EXPECT_EQ(only<DKtitleMenu>()->getLocalZOrder(), 1);
    EXPECT_EQ(DKsndMgr::ref().getCurrentTrack(), 0);
    EXPECT_TRUE(boxLines().empty());

    // Called on a layer that already shows the title, so this also checks that the old screen is
    // taken away.
    title->start(TAG_WORLD_MAP);
    EXPECT_TRUE(showsWorldMap());

    // The number 7 is neither start tag, so it raises one message box and then opens the title as
    // the fallback.
    title->start(7);
    EXPECT_EQ(boxLines(),
              (std::vector<std::string>{
                  "ERROR: DKTitle::init - invalid INIT TAG:not TAG_TITLE/TAG_WORLD_MAP"}));
    EXPECT_TRUE(showsTitle());
}

TEST_F(DKtitleTest, WorldMapStacksTheMapMenuOverTheMapAndWiresThemTogether)
{
    open(TAG_WORLD_MAP);
    ASSERT_TRUE(showsWorldMap());
    DKmapmenu* menu = only<DKmapmenu>();
    DKworldmap* map = only<DKworldmap>();
    EXPECT_EQ(title->getChildByTag(TAG_MAP_MENU_NODE), menu);
    // Far above the map's order of 1, so the menu is drawn over the map.
    EXPECT_EQ(menu->getLocalZOrder(), 2114);
    EXPECT_EQ(map->getLocalZOrder(), 1);
    EXPECT_EQ(menu->getMapReport().target, map);
    const eng::Vec2 iconWorld =
        map->getMapIcon()->getParent()->convertToWorldSpace(map->getMapIcon()->getPosition());
    EXPECT_NEAR(iconWorld.x, menu->getMapviewWorldPos().x, 1e-3);
    EXPECT_NEAR(iconWorld.y, menu->getMapviewWorldPos().y, 1e-3);
}

TEST_F(DKtitleTest, StartingTheGameFromTheTitleMenuOpensTheWorldMap)
{
    open(TAG_TITLE);
    DKtitleMenu* menu = only<DKtitleMenu>();
    // The release event is handed straight to the menu, with no touch involved.
    menu->onUiControl(UICTRL_BUTTON, 2, menu->getRoot()->findChildByName("Button_start"));
    // Leaves time for the title menu to go away before the map is opened.
    app->advance(1.0f);
    EXPECT_TRUE(showsWorldMap());
    EXPECT_EQ(owner->count(), 0);
}

TEST_F(DKtitleTest, TheMapMenuBackButtonReturnsToTheTitle)
{
    open(TAG_WORLD_MAP);
    DKmapmenu* menu = only<DKmapmenu>();
    menu->onUiControl(UICTRL_BUTTON, 2, menu->getRoot()->findChildByTag(TAG_BACK_TO_TITLE));
    EXPECT_TRUE(showsWorldMap());  // the menu that asked is still on the call stack
    // A single frame is enough for the postponed switch.
    app->step(1.0f / 60.0f);
    EXPECT_TRUE(showsTitle());
}

TEST_F(DKtitleTest, MissionStartEmptiesTheLayerAndReportsTheBattleOnce)
{
    open(TAG_WORLD_MAP);
    // Without a tag the node stands for no known button. Had it been taken for a start, the counts
    // below would not hold.
    only<DKmapmenu>()->onSubWindowBtn(eng::Node::create());  // untagged: nothing
    eng::Node* setupStart = eng::Node::create();
    setupStart->setTag(DKstartSetup::TAG_SETUP_START);
    only<DKmapmenu>()->onSubWindowBtn(setupStart);
    EXPECT_EQ(owner->count(), 0);
    // The report waits for this frame, so the layer is not emptied while the menu that asked is
    // still running.
    app->step(1.0f / 60.0f);
    EXPECT_EQ(title->getChildrenCount(), 0u);
    // The owner reads the request from the tag of the node that reports, so the layer takes the
    // battle tag itself.
    EXPECT_EQ(title->getTag(), TAG_START_BATTLE);
    EXPECT_EQ(owner->count(), 1);
    EXPECT_EQ(owner->lastTag(), TAG_START_BATTLE);
    // Further frames must not send the report again.
    app->advance(0.5f);
    EXPECT_EQ(owner->count(), 1);
}

TEST_F(DKtitleTest, LocationTapsReachTheMapThroughTheMapMenuAbove)
{
    // Clearing stage 11 before opening makes the map select 12, so the tap on 11 below brings a
    // visible change.
    DKplayerdata::ref().setStageClearData(11, 1);
    open(TAG_WORLD_MAP);
    DKworldmap* map = only<DKworldmap>();
    ASSERT_EQ(map->getSelectedMap(), 12);
    // Two nested nodes share the tag 11, so the lookup is done twice; the inner one is the widget
    // that takes the tap.
    auto* location = dynamic_cast<eng::Widget*>(map->getBack()->getChildByTag(11)->getChildByTag(11));
    ASSERT_NE(location, nullptr);
    const eng::Size size = location->getContentSize();
    // A real touch at the centre of the location. The map menu lies above it and has to let the
    // touch through.
    test::tap(1, location->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    app->step(1.0f / 60.0f);
    EXPECT_EQ(map->getSelectedMap(), 11);
    // The choice is also stored in the player's data, not just in the map.
    EXPECT_EQ(DKplayerdata::ref().stageId, 11);
}
