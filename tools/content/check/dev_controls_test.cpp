/*
 * Walks from the title to the world map twice, with developer mode off and then on, and notes
 * which buttons could be tapped. Each pass has its own session and its own record. The record is
 * compared with the mode only once the walk is over.
 */
#include <gtest/gtest.h>

#include "engine/ui/widget.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKtitleMenu.h"
#include "game/menus/DKworldmap.h"
#include "game/shell/dkDevMode.h"
#include "tools/content/check/game_session.h"

namespace content::check {

namespace {

using DevControls = GameSession;

// The cheat and editor aids on the pack's screens: the title's DELETE UNIT
// EDITS, the world map's REVEAL ALL and the map menu's notice button.
struct Seen {
    bool deleteEdits = false;
    bool deleteSaves = false;
    bool revealAll = false;
    bool notice = false;
};

// A missing widget counts as not shown, so the player pass accepts a button that is absent as well
// as one that is hidden or disabled.
bool shownAndTappable(const eng::Widget* widget)
{
    return widget && widget->isVisible() && widget->isTouchEnabled();
}

}  // namespace

TEST_F(DevControls, PlayersSeeNoCheatsButKeepDeleteSaves)
{
    for (const bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "player");
        // The fixture has already run SetUp once, so that session is dropped first.
        TearDown();
        SetUp();
        dkSetDevMode(dev);
        Seen seen;
        app->advance(0.5f);
        DKtitleMenu* title = shown<DKtitleMenu>();
        ASSERT_NE(title, nullptr);
        // Read before reachWorldMap, which leaves the title.
        seen.deleteEdits = shownAndTappable(title->getRoot()->findChildByTag(65640));
        seen.deleteSaves = shownAndTappable(title->getRoot()->findChildByTag(65639));
        reachWorldMap();
        DKmapmenu* menu = shown<DKmapmenu>();
        ASSERT_NE(menu, nullptr);
        seen.notice = shownAndTappable(menu->getRoot()->findChildByTag(104));
        DKworldmap* map = shown<DKworldmap>();
        ASSERT_NE(map, nullptr);
        seen.revealAll = shownAndTappable(map->getRoot()->findChildByTag(39305));
        EXPECT_EQ(seen.deleteEdits, dev);
        EXPECT_EQ(seen.notice, dev);
        EXPECT_EQ(seen.revealAll, dev);
        EXPECT_TRUE(seen.deleteSaves);
    }
}

}  // namespace content::check
