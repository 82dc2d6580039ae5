// The first minute of play on the generated pack: launch, pick a new
// profile, start, wait for the loader, reach the world map, select a
// location and go back to the title, with a picture of every step and not a
// single message box on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backends/headless/headless_platform.h"
#include "engine/director/director.h"
#include "engine/render/offscreen_picture.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKnewTowerInfoWindow.h"
#include "game/data/DKgamedata.h"
#include "game/shell/dkDevMode.h"
#include "game/menus/DKcartoonShow.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKoption.h"
#include "game/menus/DKshop.h"
#include "game/menus/DKstartSetup.h"
#include "game/menus/DKtitleMenu.h"
#include "game/menus/DKupgradeSelect.h"
#include "game/menus/DKwikiSelect.h"
#include "game/menus/DKworldmap.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtitle.h"
#include "game/shell/HelloWorld.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/game_session.h"

namespace {

class LaunchSmoke : public content::check::GameSession {
protected:
    /// Opens a map-menu window by its button and closes it with its own close
    /// button, with a picture of it open.
    template <class T>
    void openAndClose(int button, const std::string& name)
    {
        SCOPED_TRACE(name);
        tapWidget(shown<DKmapmenu>()->getRoot()->findChildByTag(button));
        app->advance(1.0f);
        T* window = subWindow<T>();
        ASSERT_NE(window, nullptr);
        picture("menu_" + name);
        tapWidget(window->getRoot()->findChildByTag(65535));
        app->advance(1.0f);
        EXPECT_EQ(subWindow<T>(), nullptr);
    }

    void picture(const std::string& name) { savePicture("smoke_" + name + ".png"); }
};

}  // namespace

TEST_F(LaunchSmoke, FromTheTitleThroughANewProfileToTheWorldMapAndBack)
{
    picture("1_logo");
    app->advance(0.5f);
    DKtitleMenu* title = shown<DKtitleMenu>();
    ASSERT_NE(title, nullptr);
    picture("2_title");

    // The profile button opens the slot panel; slot 2 is new.
    tapWidget(title->getRoot()->findChildByTag(65638));
    app->advance(0.6f);
    picture("3_profiles");
    tapWidget(title->getRoot()->findChildByName("Button_profile2"));
    app->advance(0.6f);
    EXPECT_EQ(title->getSelectedSlot(), 2);
    picture("4_slot_chosen");

    tapWidget(title->getRoot()->findChildByName("Button_start"));
    app->advance(3.0f);
    DKworldmap* map = shown<DKworldmap>();
    ASSERT_NE(map, nullptr) << "the loader never handed over to the world map";
    ASSERT_NE(shown<DKmapmenu>(), nullptr);
    picture("5_world_map");

    eng::Node* holder = map->getBack()->getChildByTag(11);
    ASSERT_NE(holder, nullptr);
    tapWidget(dynamic_cast<eng::Widget*>(holder->getChildByTag(11)));
    app->advance(0.5f);
    EXPECT_EQ(map->getSelectedMap(), 11);
    picture("6_location_selected");

    tapWidget(shown<DKmapmenu>()->getRoot()->findChildByTag(65694));
    app->advance(0.6f);
    EXPECT_NE(shown<DKtitleMenu>(), nullptr);
    EXPECT_EQ(shown<DKworldmap>(), nullptr);
    picture("7_back_to_title");

    EXPECT_EQ(app->messageBoxCount(), 0u);
}

TEST_F(LaunchSmoke, EveryMapMenuWindowOpensAndClosesOnThePack)
{
    dkSetDevMode(true);  // the notice button below is a developer aid
    reachWorldMap();
    openAndClose<DKshop>(101, "1_shop");
    openAndClose<DKupgradeSelect>(102, "2_upgrades");
    openAndClose<DKwikiSelect>(103, "3_encyclopedia");

    // Options close on a tap outside their controls.
    tapWidget(shown<DKmapmenu>()->getRoot()->findChildByTag(150));
    app->advance(0.5f);
    ASSERT_NE(subWindow<DKoption>(), nullptr);
    picture("menu_4_options");
    test::tap(1, {20, 20});
    app->advance(0.5f);
    EXPECT_EQ(subWindow<DKoption>(), nullptr);

    // The new-tower notice shows two towers, each closed by a tap.
    tapWidget(shown<DKmapmenu>()->getRoot()->findChildByTag(104));
    app->advance(0.5f);
    ASSERT_NE(subWindow<DKnewTowerInfoWindow>(), nullptr);
    picture("menu_5_new_towers");
    for (int i = 0; i < 10 && subWindow<DKnewTowerInfoWindow>(); ++i) {
        test::tap(1, {640, 360});
        app->advance(1.0f);
    }
    EXPECT_EQ(subWindow<DKnewTowerInfoWindow>(), nullptr);

    // The first start plays the first location's intro, then the mission set-up.
    tapWidget(shown<DKmapmenu>()->getRoot()->findChildByTag(100));
    app->advance(1.0f);
    ASSERT_NE(subWindow<DKcartoonShow>(), nullptr);
    picture("menu_6_intro_cartoon");
    for (int i = 0; i < 60 && subWindow<DKcartoonShow>(); ++i) {
        test::tap(1, {640, 360});
        app->advance(1.0f);
    }
    EXPECT_EQ(subWindow<DKcartoonShow>(), nullptr);
    app->advance(1.0f);
    DKstartSetup* setup = subWindow<DKstartSetup>();
    ASSERT_NE(setup, nullptr);
    picture("menu_7_mission_setup");
    tapWidget(setup->getRoot()->findChildByTag(65535));
    app->advance(1.0f);
    EXPECT_EQ(subWindow<DKstartSetup>(), nullptr);

    EXPECT_EQ(app->messageBoxCount(), 0u);
}
