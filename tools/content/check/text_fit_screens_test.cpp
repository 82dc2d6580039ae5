// The texts the game builds while it runs, as the player sees them: every
// screen and window opened on the generated pack, in English and Korean, at
// every supported window shape, and each shown text checked for fitting its
// button or panel, staying on screen and clear of other texts and of the
// pictures beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/offscreen_picture.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/battle/ui/DKnewTowerInfoWindow.h"
#include "game/battle/ui/DKpause.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/battle/ui/DKuiBuildTower.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/progress/DKplayerdata.h"
#include "game/menus/DKcartoonShow.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKoption.h"
#include "game/menus/DKshop.h"
#include "game/menus/DKstartSetup.h"
#include "game/menus/DKtitleMenu.h"
#include "game/menus/DKupgradeItem.h"
#include "game/menus/DKupgradeSelect.h"
#include "game/menus/DKupgradeTower.h"
#include "game/menus/DKwikiSelect.h"
#include "game/menus/DKworldmap.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/DKtags.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/game_session.h"
#include "tools/content/check/pack_files.h"
#include "tools/content/check/text_walk.h"

namespace {

using content::check::childOf;
using content::check::textFaults;

// Each size costs a full walk through menus and battle, in both languages. The last one is taller
// than wide, so tap positions must come from window() and not from an assumed landscape shape.
const eng::Size kSizes[] = {{800, 600},   {1024, 768},  {1280, 720}, {1366, 768},
                            {1920, 1080}, {2560, 1080}, {1080, 1920}};

// Room a text keeps from the edges of the panel it sits in, in the layouts'
// units: a letter that touches a frame reads as cut. Button titles need 2.
constexpr float kMargin = 8;

// Deliberate overhangs: the screen (its name's start), and parts that the
// fault's line contains.
struct Allowed {
    // Compared with the start of the name given to check(), so "battlefield" covers "battlefield
    // 0" to "battlefield 39" but not "battle HUD". Renaming a screen in a check() call without
    // changing it here drops its allowance.
    const char* screen;
    std::vector<std::string> parts;
};
const Allowed kAllowed[] = {
    // A build ring's price is a tag hung on the lower rim of its button.
    {"build ring", {"(node \"\" tag 29101)", "does not fit sprite \"ui/menu_build_btn_1a.png\""}},
    // A location's number stands on its marker's foot, over the button's lower rim.
    {"world map", {"(node \"\" tag -1)", "runs onto Button \"\" tag "}},
    // Pops over the battlefield follow the camera, which may show a zombie
    // at the window's edge: such a pop is cut as the zombie is.
    {"battlefield", {"is not wholly on screen"}},
};

// The casts cut any fraction, so 1280 by 720 gives "1280x720". The result labels failure traces
// and goes into picture file names.
std::string sizeName(eng::Size frame)
{
    return std::to_string(static_cast<int>(frame.width)) + "x" +
           std::to_string(static_cast<int>(frame.height));
}

// One walk of the game per window size: walkMenus() goes from the title to the start of a mission,
// and walkBattle() carries on in the battle that leaves open, so the two can't be swapped or run
// alone. Both hand each screen to check(), which reports faults and adds to the counters the test
// reads at the end.
class TextFitScreens : public content::check::GameSession,
                       public ::testing::WithParamInterface<eng::Language> {
protected:
    const char* lang() const { return GetParam() == eng::Language::Korean ? "kr" : "en"; }
    // Layout units, not window pixels: the pixel size is kept in `frame`, and check() multiplies
    // by the content scale to get from one to the other.
    eng::Size window() const { return app->director().getVisibleSize(); }
    eng::Vec2 centre() const { return {window().width * 0.5f, window().height * 0.5f}; }

    // A null `top` is a fatal failure, but that ends only this method and the walk goes on.
    // Callers that use the pointer afterwards need their own check for null.
    void check(const std::string& screen, const eng::Node* top)
    {
        SCOPED_TRACE(screen);
        ASSERT_NE(top, nullptr) << "not shown";
        std::vector<std::vector<std::string>> allowed;
        for (const Allowed& a : kAllowed) {
            // With a start position of 0, rfind can match only at the beginning of the name.
            // Several entries may match one screen, and then all of them apply.
            if (screen.rfind(a.screen, 0) == 0) {
                allowed.push_back(a.parts);
            }
        }
        // Added one by one as non-fatal failures, so a single run lists all the faults of a screen
        // and still visits the screens after it.
        for (const std::string& fault : textFaults(*top, window(), kMargin, allowed)) {
            ADD_FAILURE() << fault;
        }
        // Counted after the null check, so a screen that never opened does not help to reach the
        // minimum the test asks for.
        ++screensChecked;
        // Only the presence of the variable counts, not its value. The list of small texts goes to
        // stderr and fails nothing.
        if (std::getenv("ROTWATCH_TEXT_SIZES")) {
            for (const auto& t : content::check::collectDrawnTexts(*top)) {
                const int lines = 1 + static_cast<int>(std::count(t.text.begin(), t.text.end(), '\n'));
                // Height of one line in window pixels. Two lines with 40 units of ink at a content
                // scale of 0.5 give 40 / 2 * 0.5 = 10, which is under 11 and gets printed.
                const float px = t.ink.size.height / lines * app->director().getContentScale();
                if (px < 11) {
                    std::fprintf(stderr, "SIZE %s %s %.1f %s\n", sizeName(frame).c_str(), screen.c_str(), px, content::check::describeText(t).c_str());
                }
            }
        }
        // A running sum over the walk: a text that stays up through several checks is counted at
        // each of them.
        texts += static_cast<int>(content::check::collectDrawnTexts(*top).size());
        // Pictures for people, when asked for: ROTWATCH_TEXT_PICTURES=1.
        if (std::getenv("ROTWATCH_TEXT_PICTURES")) {
            // Two levels above the pack root: a root of out/content/pack puts the pictures in
            // out/pictures/text. A trailing slash on the root would use up one of the two steps.
            const std::filesystem::path folder =
                std::filesystem::path(content::check::packRoot()).parent_path().parent_path() /
                "pictures" / "text";
            std::filesystem::create_directories(folder);
            std::string name = screen;
            for (char& c : name) {
                // A slash left in the name would be taken as a folder by the path below.
                c = c == ' ' || c == '/' ? '_' : c;
            }
            auto shot = test::renderScene(app->director(), eng::Color4B::Black);
            // Language, size and screen together keep the pictures of different walks apart, as in
            // en_800x600_map_menu.png. Two checks with the same screen name in one walk would
            // overwrite each other, which is why the loops add an index.
            EXPECT_TRUE(shot->savePng(
                (folder / (std::string(lang()) + "_" + sizeName(frame) + "_" + name + ".png"))
                    .string()));
        }
    }

    // Depth first: a child is compared before its own children, and a whole branch is searched
    // before the next sibling. The starting node itself is not compared; null means no descendant
    // has the tag.
    static eng::Node* findByTag(eng::Node& node, int tag)
    {
        for (eng::Node* child : node.getChildren()) {
            if (child->getTag() == tag) {
                return child;
            }
            if (eng::Node* found = findByTag(*child, tag)) {
                return found;
            }
        }
        return nullptr;
    }

    // A hidden scroll view is passed over, but its children are still searched. Only the view's
    // own visible flag is looked at, not those of its parents.
    static eng::ScrollView* findScrollView(eng::Node& node)
    {
        for (eng::Node* child : node.getChildren()) {
            if (auto* view = dynamic_cast<eng::ScrollView*>(child); view && view->isVisible()) {
                return view;
            }
            if (eng::ScrollView* found = findScrollView(*child)) {
                return found;
            }
        }
        return nullptr;
    }

    /// Taps the `index`th shown button of the window's list.
    void tapListButton(eng::Node& window, std::size_t index)
    {
        eng::ScrollView* view = findScrollView(window);
        ASSERT_NE(view, nullptr);
        std::vector<eng::Button*> buttons;
        // The last node pushed is searched first, and this fixes what `index` means. Buttons that
        // share a parent keep their order, but if each sits in a row of its own, the last row's
        // button comes out as index 0.
        std::vector<eng::Node*> stack{view};
        while (!stack.empty()) {
            eng::Node* n = stack.back();
            stack.pop_back();
            for (eng::Node* child : n->getChildren()) {
                if (auto* button = dynamic_cast<eng::Button*>(child);
                    button && button->isVisible() && button->getName() == "Button_item") {
                    // A matching button is not searched any deeper, so nothing nested in it can
                    // shift the indexes.
                    buttons.push_back(button);
                } else {
                    stack.push_back(child);
                }
            }
        }
        // Guards the access below when the list is shorter than expected. It leaves only this
        // helper; the calling walk continues.
        ASSERT_GT(buttons.size(), index);
        tapWidget(buttons[index]);
    }

    void closeStartWindows(DKgame* game)
    {
        // One window may follow another, so the tag is looked up afresh on each pass. The limit of
        // 40 ends the loop if a window ignores the taps.
        for (int i = 0; i < 40 && game->getChildByTag(TAG_TIP_WINDOW); ++i) {
            eng::Node* opened = game->getChildByTag(TAG_TIP_WINDOW);
            check("battle start window " + std::to_string(i), opened);
            if (auto* tip = dynamic_cast<DKtipWindow*>(opened)) {
                tapWidget(tip->getRoot()->findChildByTag(65535));
            } else {
                test::tap(1, centre());
            }
            app->advance(1.0f);
        }
    }

    // Each step relies on the screen the step before it left open, so a window must be closed
    // before the next menu button is tapped. A failed assertion returns early, no battle gets
    // started, and walkBattle() then stops at its first assertion.
    void walkMenus()
    {
        app->advance(0.5f);
        DKtitleMenu* title = shown<DKtitleMenu>();
        ASSERT_NE(title, nullptr);
        check("title", title);
        tapWidget(title->getRoot()->findChildByTag(65638));
        app->advance(0.6f);
        check("profile panel", title->getRoot()->findChildByName("Panel_profile"));
        tapWidget(title->getRoot()->findChildByName("Button_profile2"));
        app->advance(0.6f);
        tapWidget(title->getRoot()->findChildByName("Button_start"));
        app->advance(3.0f);
        DKmapmenu* menu = shown<DKmapmenu>();
        ASSERT_NE(menu, nullptr);
        check("map menu", menu);
        check("world map", shown<DKworldmap>());

        // Written straight into the profile before the shop and upgrade windows open, so that they
        // are built with this value already in place.
        DKplayerdata::ref().zstarFree = 6;
        tapWidget(menu->getRoot()->findChildByTag(101));
        app->advance(1.0f);
        DKshop* shop = subWindow<DKshop>();
        ASSERT_NE(shop, nullptr);
        check("shop", shop);
        tapListButton(*shop, 1);
        app->advance(0.5f);
        check("shop item", shop);
        tapWidget(shop->getRoot()->findChildByTag(65535));
        app->advance(1.0f);

        tapWidget(menu->getRoot()->findChildByTag(102));
        app->advance(1.0f);
        DKupgradeSelect* select = subWindow<DKupgradeSelect>();
        ASSERT_NE(select, nullptr);
        check("upgrades", select);
        tapWidget(select->getRoot()->findChildByTag(101));
        app->advance(0.8f);
        // The tree opens as a child of the upgrade window, so it is looked up there. `select`
        // stays in use underneath and is tapped again once the tree is closed.
        DKupgradeTower* tree = childOf<DKupgradeTower>(select);
        ASSERT_NE(tree, nullptr);
        check("upgrade tree", tree);
        tapWidget(tree->getRoot()->findChildByTag(101));
        app->advance(0.5f);
        check("upgrade tree description", tree);
        tapWidget(tree->getRoot()->findChildByTag(65535));
        app->advance(0.8f);
        tapWidget(select->getRoot()->findChildByTag(301));
        app->advance(0.8f);
        DKupgradeItem* items = childOf<DKupgradeItem>(select);
        ASSERT_NE(items, nullptr);
        check("hero upgrades", items);
        for (std::size_t i = 0; i < 3; ++i) {
            tapListButton(*items, i);
            app->advance(0.5f);
            check("hero upgrades item " + std::to_string(i), items);
        }
        tapWidget(items->getRoot()->findChildByTag(65535));
        app->advance(0.8f);
        tapWidget(select->getRoot()->findChildByTag(65535));
        app->advance(0.8f);

        tapWidget(menu->getRoot()->findChildByTag(103));
        app->advance(1.0f);
        DKwikiSelect* wiki = subWindow<DKwikiSelect>();
        check("encyclopedia", wiki);
        ASSERT_NE(wiki, nullptr);
        // Each page of the Dex: tower and zombie info, the tips, the cutscenes.
        for (const int entry : {DKwikiSelect::TAG_TOWER_INFO, DKwikiSelect::TAG_ZOMBIE_INFO,
                                DKwikiSelect::TAG_VIEW_TIPS, DKwikiSelect::TAG_VIEW_CUTSCENE}) {
            tapWidget(wiki->getRoot()->findChildByTag(entry));
            app->advance(1.0f);
            DKccsUi* page = nullptr;
            for (eng::Node* child : wiki->getChildren()) {
                // Keeps the last child of this type, and stays null if the tap opened no page,
                // which the check below then reports.
                page = dynamic_cast<DKccsUi*>(child) ? dynamic_cast<DKccsUi*>(child) : page;
            }
            check("encyclopedia page " + std::to_string(entry), page);
            if (page) {
                // The page is taken away directly instead of through its own button, so the main
                // menu has to be shown again by hand before the next entry can be tapped.
                page->removeFromParent();
                wiki->showMainMenu(true);
            }
            app->advance(0.5f);
        }
        tapWidget(wiki->getRoot()->findChildByTag(65535));
        app->advance(1.0f);

        tapWidget(menu->getRoot()->findChildByTag(150));
        app->advance(1.0f);
        DKoption* options = subWindow<DKoption>();
        ASSERT_NE(options, nullptr);
        check("options", options);
        // The cloud backup and restore questions (the box's second button says no).
        for (const int button : {65740, 65741}) {
            tapWidget(options->getRoot()->findChildByTag(button));
            app->advance(0.5f);
            DKmsgBox* box = childOf<DKmsgBox>(options);
            check(button == 65740 ? "backup question" : "restore question", box);
            if (box) {
                // Removed unanswered, so neither the backup nor the restore is confirmed.
                box->removeFromParent();
            }
        }
        test::tap(1, {5, 5});
        app->advance(1.0f);

        tapWidget(menu->getRoot()->findChildByTag(100));
        app->advance(1.0f);
        check("intro cartoon", subWindow<DKcartoonShow>());
        // One tap a second until the cartoon is gone, at most 60. The window is looked up again
        // each time, so no pointer outlives it; the mission set-up is expected only after this.
        for (int i = 0; i < 60 && subWindow<DKcartoonShow>(); ++i) {
            test::tap(1, centre());
            app->advance(1.0f);
        }
        app->advance(1.0f);
        DKstartSetup* setup = subWindow<DKstartSetup>();
        ASSERT_NE(setup, nullptr);
        check("mission set-up", setup);
        tapWidget(setup->getRoot()->findChildByTag(DKstartSetup::TAG_SETUP_START));
        app->advance(1.0f);
    }

    // Goes from quiet to final: HUD, build ring and notices first, then the pause, then a running
    // wave, and the two results last because they end the battle.
    void walkBattle()
    {
        DKgame* game = battle();
        ASSERT_NE(game, nullptr);
        closeStartWindows(game);
        app->advance(0.5f);
        ASSERT_NE(game->getUiMain(), nullptr);
        check("battle HUD", game->getUiMain());

        DKtower* mount = dynamic_cast<DKtower*>(RWmapNode::current()->getChildByTag(TAG_MOUNT));
        ASSERT_NE(mount, nullptr);
        tapNode(mount);
        app->advance(0.5f);
        check("build ring", childOf<DKuiBuildTower>(DKgame::getOverlayNode()));
        // A tap at the left edge, halfway up, to dismiss the ring before the notices are put up.
        test::tap(1, {5, window().height * 0.5f});
        app->advance(0.5f);

        for (int tree = 0; tree < DKnewTowerInfoWindow::kTreeCount; ++tree) {
            DKnewTowerInfoWindow* notice = DKnewTowerInfoWindow::create(sReport{});
            ASSERT_NE(notice, nullptr);
            // All zero except the tree being announced: for tree 1 the array starts 0, 1. Each
            // notice therefore shows a single new tower.
            int levels[DKnewTowerInfoWindow::kTreeCount] = {};
            levels[tree] = 1;
            notice->setNewTowerInfo(levels);
            game->addChild(notice, 100);
            app->advance(1.0f);
            check("new tower notice " + std::to_string(tree), notice);
            // Taken down before the next one goes up, so that notices don't pile up and get
            // checked against each other.
            notice->removeFromParent();
        }

        tapNode(findByTag(*game->getUiMain(), TAG_PAUSE));
        app->advance(0.5f);
        DKpause* pause = childOf<DKpause>(game);
        ASSERT_NE(pause, nullptr);
        check("pause", pause);
        tapNode(findByTag(*pause, TAG_BATTLE_RESTART));
        app->advance(0.5f);
        check("question box", childOf<DKmsgBox>(pause));
        // The question box is a child of the pause window and goes with it. No resume button was
        // pressed, so the battle is set running again by the call below, which the wave needs.
        pause->removeFromParent();
        game->pauseGame(false);

        // The battle under way, with gun towers so there are kills: coin
        // pops, the early-call bonus, the count badges.
        int built = 0;
        for (eng::Node* child : RWmapNode::current()->getChildren()) {
            auto* spot = dynamic_cast<DKtower*>(child);
            if (!spot || spot->getState() != DKtower::kStateEmpty || built >= 3) {
                continue;
            }
            tapNode(spot);
            app->advance(0.5f);
            DKuiBuildTower* ring = childOf<DKuiBuildTower>(DKgame::getOverlayNode());
            // A spot whose tap brings up no ring, or a ring without tower 101, is skipped and does
            // not use up one of the three builds.
            if (!ring || !ring->getBtnLayer()->getChildByTag(101)) {
                continue;
            }
            // The second tap is for menus that ask to confirm. The state is tested first, so
            // `ring` is not touched again once the tower has taken the order.
            for (int i = 0; i < 2 && spot->getState() == DKtower::kStateEmpty; ++i) {
                tapNode(ring->getBtnLayer()->getChildByTag(101));
                app->advance(0.3f);
            }
            ++built;
            app->advance(1.0f);
        }
        tapNode(game->getUiMain()->getStartBtn());
        // 40 steps of 0.75 s follow the wave for 30 s of game time, since coin pops and badges are
        // short-lived and a single look would miss them.
        for (int i = 0; i < 40; ++i) {
            app->advance(0.75f);
            check("battle HUD under way " + std::to_string(i), game->getUiMain());
            check("battlefield " + std::to_string(i), RWmapNode::current());
        }

        game->showResult(true);
        app->advance(1.5f);
        check("victory", game->getChildByTag(DKgame::kResultTag));
        game->getChildByTag(DKgame::kResultTag)->removeFromParent();
        // The victory above marked the battle as over. The flag is cleared and the old result
        // removed so that the defeat is shown from a battle still in play, and the tag lookup
        // finds the new window.
        gGameOver = false;
        game->showResult(false);
        app->advance(1.5f);
        check("defeat", game->getChildByTag(DKgame::kResultTag));
    }

    // The size passed to restartIn(), used here for names only. Positions and fit are measured
    // against window().
    eng::Size frame;
    int screensChecked = 0;
    int texts = 0;
};

}  // namespace

// Every screen a player meets, at every window shape, in this language.
TEST_P(TextFitScreens, EveryShownTextFitsAndStandsClear)
{
    for (const eng::Size size : kSizes) {
        SCOPED_TRACE(sizeName(size));
        frame = size;
        // The previous walk ended on a defeat with a used profile, and walkMenus() has to begin at
        // the title, so each size gets a fresh start.
        restartIn(size, GetParam());
        // Reset for each size; otherwise the counts of earlier sizes would hide a walk that broke
        // off at a later one.
        screensChecked = 0;
        texts = 0;
        walkMenus();
        walkBattle();
        // Catches a walk that stopped early. The menus alone make at most 23 checks, so the
        // minimum of 25 can't be met without reaching the battle.
        EXPECT_GE(screensChecked, 25);
        EXPECT_GT(texts, 150) << "the walk saw too few texts to mean anything";
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextFitScreens,
                         ::testing::Values(eng::Language::English, eng::Language::Korean),
                         [](const auto& language) {
                             // Gives test names ending in /Korean and /English instead of /0 and
                             // /1. GoogleTest accepts only letters, digits and underscores here,
                             // and the names must be unique.
                             return language.param == eng::Language::Korean ? std::string("Korean")
                                                                            : std::string("English");
                         });
