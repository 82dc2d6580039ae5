// The game on windows of every shape: every screen a player meets laid out
// at sizes from 800 x 600 to 21:9 and a tall phone-like window, and checked
// the way a player looks at them: every button whole on screen and clear of
// the others, the HUD's groups in their corners, dim layers over the whole
// window. Live resizes in a battle, and pictures for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/menus/menu_item.h"
#include "engine/render/offscreen_picture.h"
#include "engine/scene/layer_color.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "game/battle/map/PanZoomLayer.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/sim/DKtowerCamp.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKmainUi.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/battle/ui/DKnodeTouch.h"
#include "game/battle/ui/DKpause.h"
#include "game/battle/ui/DKresult.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/battle/ui/DKuiBuildTower.h"
#include "game/battle/ui/DKuiMain.h"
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
#include "game/shell/DKtags.h"
#include "tests/support/picture.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/game_session.h"
#include "tools/content/check/pack_files.h"

namespace {

using content::check::childOf;

const eng::Size kSizes[] = {{800, 600},   {1024, 768},  {1280, 720}, {1366, 768},
                            {1920, 1080}, {2560, 1080}, {1080, 1920}};

// How far a HUD group may stand from its corner, in the layouts' units (the
// window's pixels at 1366 x 768; the director scales them with the window).
constexpr float kCornerSlack = 40;

std::string sizeName(eng::Size frame)
{
    return std::to_string(static_cast<int>(frame.width)) + "x" +
           std::to_string(static_cast<int>(frame.height));
}

// The box round a rectangle of the node's own space, in the scene.
eng::Rect sceneRect(const eng::Node& node, const eng::Rect& local)
{
    const eng::Vec2 corners[] = {
        node.convertToWorldSpace({local.getMinX(), local.getMinY()}),
        node.convertToWorldSpace({local.getMaxX(), local.getMinY()}),
        node.convertToWorldSpace({local.getMinX(), local.getMaxY()}),
        node.convertToWorldSpace({local.getMaxX(), local.getMaxY()}),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const eng::Vec2 c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

eng::Rect contentRect(const eng::Node& node)
{
    const eng::Size size = node.getContentSize();
    return sceneRect(node, {0, 0, size.width, size.height});
}

struct Target {
    std::string what;
    eng::Rect rect;  // scene units
};

// Everything the player can press below `node`: layout buttons, menu items
// and the battle's touch buttons, cut to the scroll view that shows them
// (rows scrolled out of the view are skipped).
void collectTargets(const eng::Node& node, std::vector<Target>& out, const eng::Rect* clip,
                    const std::vector<std::string>& skipped)
{
    for (const eng::Node* child : node.getChildren()) {
        if (!child->isVisible() ||
            std::find(skipped.begin(), skipped.end(), child->getName()) != skipped.end()) {
            continue;
        }
        std::string what;
        eng::Rect rect;
        if (const auto* touch = dynamic_cast<const DKnodeTouch*>(child)) {
            const eng::Size size = touch->getTouchSize();
            rect = sceneRect(*touch, {-size.width / 2, -size.height / 2, size.width, size.height});
            what = "touch button tag " + std::to_string(child->getTag());
        } else if (dynamic_cast<const eng::MenuItem*>(child)) {
            rect = contentRect(*child);
            what = "menu item tag " + std::to_string(child->getTag());
        } else if (const auto* button = dynamic_cast<const eng::Button*>(child)) {
            rect = contentRect(*button);
            what = "button \"" + button->getName() + "\" tag " + std::to_string(child->getTag());
        }
        if (!what.empty() && rect.size.width > 0 && rect.size.height > 0) {
            if (!clip) {
                out.push_back({what, rect});
            } else if (clip->intersectsRect(rect)) {
                const float minX = std::max(rect.getMinX(), clip->getMinX());
                const float minY = std::max(rect.getMinY(), clip->getMinY());
                const float maxX = std::min(rect.getMaxX(), clip->getMaxX());
                const float maxY = std::min(rect.getMaxY(), clip->getMaxY());
                out.push_back({what, {minX, minY, maxX - minX, maxY - minY}});
            }
        }
        if (const auto* view = dynamic_cast<const eng::ScrollView*>(child)) {
            const eng::Rect viewRect = contentRect(*view);
            collectTargets(*child, out, &viewRect, skipped);
        } else {
            collectTargets(*child, out, clip, skipped);
        }
    }
}

std::string describe(const eng::Rect& r, float scale)
{
    std::ostringstream text;
    text << "(" << std::lround(r.getMinX() * scale) << ", " << std::lround(r.getMinY() * scale)
         << ") to (" << std::lround(r.getMaxX() * scale) << ", " << std::lround(r.getMaxY() * scale)
         << ") px";
    return text.str();
}

class ScreenSizes : public content::check::GameSession {
protected:
    eng::Size window() const { return app->director().getVisibleSize(); }
    float scale() const { return app->director().getContentScale(); }
    eng::Vec2 centre() const { return {window().width * 0.5f, window().height * 0.5f}; }

    /// The checks of one screen: every button below `top` wholly inside the
    /// window and clear of the others, and every shown colour layer of the
    /// scene (dim layers, shields) over the whole window. Widgets named in
    /// `skipped` are parked off screen by their window until used.
    void checkScreen(const std::string& screen, const eng::Node* top,
                     const std::vector<std::string>& skipped = {})
    {
        SCOPED_TRACE(screen);
        ASSERT_NE(top, nullptr) << "not shown";
        std::vector<Target> targets;
        collectTargets(*top, targets, nullptr, skipped);
        const eng::Size w = window();
        // Half a unit of rounding: the scale of the window is not a whole number.
        constexpr float e = 0.5f;
        for (const Target& t : targets) {
            EXPECT_TRUE(t.rect.getMinX() >= -e && t.rect.getMinY() >= -e &&
                        t.rect.getMaxX() <= w.width + e && t.rect.getMaxY() <= w.height + e)
                << t.what << " is not wholly on screen: " << describe(t.rect, scale());
        }
        for (std::size_t i = 0; i < targets.size(); ++i) {
            for (std::size_t j = i + 1; j < targets.size(); ++j) {
                const eng::Rect& a = targets[i].rect;
                const eng::Rect& b = targets[j].rect;
                const bool overlap = a.getMinX() < b.getMaxX() - e &&
                                     b.getMinX() < a.getMaxX() - e &&
                                     a.getMinY() < b.getMaxY() - e && b.getMinY() < a.getMaxY() - e;
                EXPECT_FALSE(overlap)
                    << targets[i].what << " " << describe(a, scale()) << " overlaps "
                    << targets[j].what << " " << describe(b, scale());
            }
        }
        checkDimLayers(*root);
        ++screensChecked;
    }

    void checkDimLayers(const eng::Node& node)
    {
        for (const eng::Node* child : node.getChildren()) {
            if (!child->isVisible()) {
                continue;
            }
            if (dynamic_cast<const eng::LayerColor*>(child)) {
                const eng::Rect r = contentRect(*child);
                const eng::Size w = window();
                EXPECT_TRUE(r.getMinX() <= 0.5f && r.getMinY() <= 0.5f &&
                            r.getMaxX() >= w.width - 0.5f && r.getMaxY() >= w.height - 0.5f)
                    << "a colour layer under " << typeid(node).name() << " covers only "
                    << describe(r, scale());
            }
            checkDimLayers(*child);
        }
    }

    /// The HUD's four groups within the slack of their corners.
    void checkHudCorners(DKuiMain& hud)
    {
        SCOPED_TRACE("HUD corners");
        const eng::Size w = window();
        const eng::Rect panel = contentRect(*hud.getMainUi()->getRoot());
        EXPECT_LE(panel.getMinX(), kCornerSlack) << describe(panel, scale());
        EXPECT_GE(panel.getMaxY(), w.height - kCornerSlack) << describe(panel, scale());
        std::vector<Target> targets;
        collectTargets(hud, targets, nullptr, {});
        auto find = [&](int tag, const char* kind) -> const Target* {
            for (const Target& t : targets) {
                if (t.what == std::string(kind) + " tag " + std::to_string(tag)) {
                    return &t;
                }
            }
            return nullptr;
        };
        const Target* pause = find(TAG_PAUSE, "menu item");
        ASSERT_NE(pause, nullptr);
        EXPECT_GE(pause->rect.getMaxX(), w.width - kCornerSlack) << describe(pause->rect, scale());
        EXPECT_GE(pause->rect.getMaxY(), w.height - kCornerSlack) << describe(pause->rect, scale());
        const Target* start = find(TAG_START_WAVE, "touch button");
        ASSERT_NE(start, nullptr);
        EXPECT_GE(start->rect.getMaxX(), w.width - kCornerSlack) << describe(start->rect, scale());
        EXPECT_LE(start->rect.getMinY(), kCornerSlack) << describe(start->rect, scale());
        ASSERT_FALSE(hud.getBtns().empty());
        const eng::Size size = hud.getBtns().front()->getTouchSize();
        const eng::Rect first = sceneRect(
            *hud.getBtns().front(), {-size.width / 2, -size.height / 2, size.width, size.height});
        EXPECT_LE(first.getMinX(), kCornerSlack) << describe(first, scale());
        EXPECT_LE(first.getMinY(), kCornerSlack) << describe(first, scale());
    }

    /// The camera's view lies inside the stage picture: no band of the
    /// window is left without the stage.
    void checkCamera(DKgame& game)
    {
        SCOPED_TRACE("camera");
        ASSERT_NE(game.getStagePicture(), nullptr);
        const eng::Rect stage = contentRect(*game.getStagePicture());
        const eng::Size w = window();
        EXPECT_TRUE(stage.getMinX() <= 0.5f && stage.getMinY() <= 0.5f &&
                    stage.getMaxX() >= w.width - 0.5f && stage.getMaxY() >= w.height - 0.5f)
            << "the stage covers only " << describe(stage, scale());
    }

    void closeStartWindows(DKgame* game)
    {
        GameSession::closeStartWindows(game, centre(), [this](eng::Node* opened) {
            checkScreen("battle start window", opened);
        });
    }

    /// Overlap of more than half a unit: rectangles that only touch pass.
    static bool overlaps(const eng::Rect& a, const eng::Rect& b)
    {
        constexpr float e = 0.5f;
        return a.getMinX() < b.getMaxX() - e && b.getMinX() < a.getMaxX() - e &&
               a.getMinY() < b.getMaxY() - e && b.getMinY() < a.getMaxY() - e;
    }

    /// Each difficulty's cleared-star marks under their own button, over
    /// none of the buttons (they covered NORMAL's last letter and slid
    /// under HARD).
    void checkDifficultyMarks(DKstartSetup& setup)
    {
        SCOPED_TRACE("difficulty marks");
        std::vector<eng::Rect> buttons;
        for (int j = 0; j < 3; ++j) {
            const eng::Widget* button =
                setup.getRoot()->findChildByName("Button_dif" + std::to_string(j));
            ASSERT_NE(button, nullptr) << j;
            buttons.push_back(contentRect(*button));
        }
        for (int j = 0; j < 3; ++j) {
            const eng::Widget* holder =
                setup.getRoot()->findChildByName("Image_dif" + std::to_string(j));
            ASSERT_NE(holder, nullptr) << j;
            ASSERT_FALSE(holder->getChildren().empty()) << "no marks for difficulty " << j;
            const eng::Rect mark = contentRect(*holder->getChildren().front());
            const eng::Rect& own = buttons[static_cast<std::size_t>(j)];
            EXPECT_TRUE(mark.getMinX() >= own.getMinX() && mark.getMaxX() <= own.getMaxX() &&
                        mark.getMaxY() <= own.getMinY() + 0.5f)
                << "marks " << describe(mark, scale()) << " not under their button "
                << describe(own, scale());
            for (const eng::Rect& button : buttons) {
                EXPECT_FALSE(overlaps(mark, button))
                    << "marks " << describe(mark, scale()) << " over a difficulty button "
                    << describe(button, scale());
            }
        }
    }

    /// The close button inside the window's body.
    void checkCloseInside(const eng::Widget& root, const char* body)
    {
        const eng::Widget* frame = root.findChildByName(body);
        const eng::Widget* close = root.findChildByTag(65535);
        ASSERT_NE(frame, nullptr) << body;
        ASSERT_NE(close, nullptr);
        const eng::Rect inside = contentRect(*frame);
        const eng::Rect button = contentRect(*close);
        EXPECT_TRUE(button.getMinX() >= inside.getMinX() && button.getMaxX() <= inside.getMaxX() &&
                    button.getMinY() >= inside.getMinY() && button.getMaxY() <= inside.getMaxY())
            << "the close button " << describe(button, scale()) << " is off the body "
            << describe(inside, scale());
    }

    template <class T>
    void checkMapMenuWindow(int button, const std::string& name, const char* body = nullptr)
    {
        tapWidget(shown<DKmapmenu>()->getRoot()->findChildByTag(button));
        app->advance(1.0f);
        T* opened = subWindow<T>();
        // The shop's item button is the template of its list.
        checkScreen(name, opened, {"Button_item"});
        if (opened && body) {
            checkCloseInside(*opened->getRoot(), body);
        }
        if (opened && name != "options") {
            tapWidget(opened->getRoot()->findChildByTag(65535));
        } else {
            test::tap(1, {5, 5});
        }
        app->advance(1.0f);
    }

    static const eng::Node* findByTag(const eng::Node& node, int tag)
    {
        for (const eng::Node* child : node.getChildren()) {
            if (child->getTag() == tag) {
                return child;
            }
            if (const eng::Node* found = findByTag(*child, tag)) {
                return found;
            }
        }
        return nullptr;
    }

    /// The frame as a PNG in <build dir>/pictures, beside the pack.
    void savePictureInBuild(const std::string& fileName)
    {
        const std::filesystem::path folder =
            std::filesystem::path(content::check::packRoot()).parent_path().parent_path() /
            "pictures";
        std::filesystem::create_directories(folder);
        auto shot = test::renderScene(app->director(), eng::Color4B::Black);
        const std::string path = (folder / fileName).string();
        EXPECT_TRUE(shot->savePng(path)) << path;
    }

    int screensChecked = 0;
};

}  // namespace

// Every screen at every size: the title and its profile panel, the world
// map with its menu and each window it opens, the intro cartoon, the
// mission set-up, the battle's start window, HUD, build ring, pause window,
// its question box and the result window.
TEST_F(ScreenSizes, EveryScreenFitsEveryWindow)
{
    for (const eng::Size frame : kSizes) {
        SCOPED_TRACE(sizeName(frame));
        restartIn(frame);
        screensChecked = 0;
        app->advance(0.5f);
        DKtitleMenu* title = shown<DKtitleMenu>();
        ASSERT_NE(title, nullptr);
        // The profile panel waits above the window until it drops in over
        // the title's buttons, and then only its own buttons take touches.
        checkScreen("title", title, {"Panel_profile"});
        tapWidget(title->getRoot()->findChildByTag(65638));
        app->advance(0.6f);
        checkScreen("profile panel", title->getRoot()->findChildByName("Panel_profile"));
        tapWidget(title->getRoot()->findChildByName("Button_profile2"));
        app->advance(0.6f);
        tapWidget(title->getRoot()->findChildByName("Button_start"));
        app->advance(3.0f);
        ASSERT_NE(shown<DKmapmenu>(), nullptr);
        checkScreen("map menu", shown<DKmapmenu>());
        checkScreen("world map", shown<DKworldmap>());

        checkMapMenuWindow<DKshop>(101, "shop");
        checkMapMenuWindow<DKupgradeSelect>(102, "upgrades", "Image_select_back");
        checkMapMenuWindow<DKwikiSelect>(103, "encyclopedia", "Image_menu_back");
        checkMapMenuWindow<DKoption>(150, "options");

        tapWidget(shown<DKmapmenu>()->getRoot()->findChildByTag(100));
        app->advance(1.0f);
        checkScreen("intro cartoon", subWindow<DKcartoonShow>());
        // Every difficulty cleared (once the stage's intro plays), so the
        // set-up shows each one's marks.
        DKplayerdata::ref().setStageClearData(DKplayerdata::ref().stageId, 333);
        for (int i = 0; i < 60 && subWindow<DKcartoonShow>(); ++i) {
            test::tap(1, centre());
            app->advance(1.0f);
        }
        app->advance(1.0f);
        DKstartSetup* setup = subWindow<DKstartSetup>();
        checkScreen("mission set-up", setup);
        ASSERT_NE(setup, nullptr);
        checkDifficultyMarks(*setup);
        tapWidget(setup->getRoot()->findChildByTag(DKstartSetup::TAG_SETUP_START));
        app->advance(1.0f);

        DKgame* game = battle();
        ASSERT_NE(game, nullptr);
        closeStartWindows(game);
        app->advance(0.5f);
        ASSERT_NE(game->getUiMain(), nullptr);
        checkScreen("battle HUD", game->getUiMain());
        checkHudCorners(*game->getUiMain());
        checkCamera(*game);

        DKtower* mount = dynamic_cast<DKtower*>(RWmapNode::current()->getChildByTag(TAG_MOUNT));
        ASSERT_NE(mount, nullptr);
        tapNode(mount);
        app->advance(0.5f);
        checkScreen("build ring", childOf<DKuiBuildTower>(DKgame::getOverlayNode()));
        test::tap(1, {5, window().height * 0.5f});
        app->advance(0.5f);

        tapNode(findByTag(*game->getUiMain(), TAG_PAUSE));
        app->advance(0.5f);
        DKpause* pause = childOf<DKpause>(game);
        checkScreen("pause", pause);
        ASSERT_NE(pause, nullptr);
        // The keys are shown to the player, wholly on screen.
        const eng::Node* keys = pause->getChildByTag(DKpause::kTagKeysHint);
        ASSERT_NE(keys, nullptr);
        const eng::Rect keysRect = contentRect(*keys);
        EXPECT_TRUE(keysRect.getMinX() >= 0 && keysRect.getMaxX() <= window().width &&
                    keysRect.getMinY() >= 0)
            << describe(keysRect, scale());
        // ...and over none of the HUD's buttons.
        std::vector<Target> hudTargets;
        collectTargets(*game->getUiMain(), hudTargets, nullptr, {});
        for (const Target& t : hudTargets) {
            EXPECT_FALSE(keysRect.intersectsRect(t.rect))
                << "the keys line " << describe(keysRect, scale()) << " over " << t.what << " "
                << describe(t.rect, scale());
        }
        tapNode(findByTag(*pause, TAG_BATTLE_RESTART));
        app->advance(0.5f);
        checkScreen("question box", childOf<DKmsgBox>(pause));

        pause->removeFromParent();
        game->pauseGame(false);
        game->showResult(true);
        app->advance(1.5f);
        checkScreen("result", game->getChildByTag(DKgame::kResultTag));
        EXPECT_EQ(screensChecked, 16);
    }
}

// A battle with its pause window open, the window resized under it: the
// pause window, the HUD and the camera follow at once, with the same checks
// as a battle that started at that size.
TEST_F(ScreenSizes, ABattleFollowsLiveResizes)
{
    restartIn({1366, 768});
    reachWorldMap();
    startSelectedMission();
    DKgame* game = battle();
    ASSERT_NE(game, nullptr);
    closeStartWindows(game);
    // Zoomed in and panned to a corner first, so the bounds have work to do.
    game->getPanZoom()->setScale(1.6f);
    game->getPanZoom()->setPosition(eng::Vec2{-5000, -5000});
    tapNode(findByTag(*game->getUiMain(), TAG_PAUSE));
    app->advance(0.5f);
    ASSERT_NE(childOf<DKpause>(game), nullptr);
    const eng::Size sizes[] = {{1024, 768}, {1920, 1080}, {2560, 1080}, {800, 600}};
    for (const eng::Size frame : sizes) {
        SCOPED_TRACE("resized to " + sizeName(frame));
        app->director().setFrameSize(frame);
        checkScreen("pause", childOf<DKpause>(game));
        checkScreen("battle HUD", game->getUiMain());
        checkHudCorners(*game->getUiMain());
        checkCamera(*game);
        EXPECT_FLOAT_EQ(game->getPanZoom()->getScale(), 1.6f) << "the zoom is kept";
        // The pause menu stays centred on the new window.
        const eng::Rect menu = contentRect(*findByTag(*childOf<DKpause>(game), TAG_BATTLE_RESTART));
        EXPECT_NEAR(menu.getMidX(), window().width * 0.5f, 1.0f);
        savePictureInBuild("screen_resized_pause_" + sizeName(frame) + ".png");
    }
    // Resuming at the last size leaves a battle that plays on.
    tapNode(findByTag(*childOf<DKpause>(game), TAG_BATTLE_RESUME));
    app->advance(0.5f);
    EXPECT_EQ(childOf<DKpause>(game), nullptr);
    checkScreen("battle HUD after resuming", game->getUiMain());
}

TEST_F(ScreenSizes, PicturesOfTheWorldMapAndABattle)
{
    const eng::Size sizes[] = {{1024, 768}, {1920, 1080}, {2560, 1080}};
    for (const eng::Size frame : sizes) {
        SCOPED_TRACE(sizeName(frame));
        restartIn(frame);
        reachWorldMap();
        app->advance(1.0f);
        savePictureInBuild("screen_worldmap_" + sizeName(frame) + ".png");
        startSelectedMission();
        DKgame* game = battle();
        ASSERT_NE(game, nullptr);
        closeStartWindows(game);
        app->advance(0.5f);
        savePictureInBuild("screen_battle_" + sizeName(frame) + ".png");
    }
}

// The camera zoomed out as far as it goes, on every window: the whole stage
// is on screen (every road, build spot and the base camp can be reached),
// it fills the window along one axis, and what the window sees beside it
// is ground, never the black behind the scene. The Start Wave caption is
// whole on screen too.
TEST_F(ScreenSizes, TheWidestZoomShowsTheWholeStage)
{
    for (const eng::Size frame : kSizes) {
        SCOPED_TRACE(sizeName(frame));
        restartIn(frame);
        reachWorldMap();
        startSelectedMission();
        DKgame* game = battle();
        ASSERT_NE(game, nullptr);
        closeStartWindows(game);
        app->advance(0.5f);
        const eng::Size w = window();

        const eng::Node* start = findByTag(*game->getUiMain(), TAG_START_WAVE);
        ASSERT_NE(start, nullptr);
        for (const eng::Node* part : start->getChildren()) {
            const eng::Rect caption = contentRect(*part);
            EXPECT_TRUE(caption.getMinX() >= 0 && caption.getMaxX() <= w.width &&
                        caption.getMinY() >= 0 && caption.getMaxY() <= w.height)
                << "Start Wave's caption at " << describe(caption, scale());
        }

        PanZoomLayer* camera = game->getPanZoom();
        camera->setScale(0.01f);  // clamped to the widest zoom
        EXPECT_LE(camera->GetMinScale(), 1.0f);
        const eng::Rect stage = contentRect(*game->getStagePicture());
        constexpr float kSlack = 0.5f;
        EXPECT_TRUE(stage.getMinX() >= -kSlack && stage.getMinY() >= -kSlack &&
                    stage.getMaxX() <= w.width + kSlack && stage.getMaxY() <= w.height + kSlack)
            << "the stage at " << describe(stage, scale());
        const bool fillsWidth = stage.size.width >= w.width - 1;
        const bool fillsHeight = stage.size.height >= w.height - 1;
        EXPECT_TRUE(fillsWidth || fillsHeight) << "the stage at " << describe(stage, scale());

        int spots = 0;
        for (const eng::Node* node : RWmapNode::current()->getChildren()) {
            if (node->getTag() != TAG_MOUNT && !dynamic_cast<const DKtowerCamp*>(node)) {
                continue;
            }
            ++spots;
            const eng::Vec2 at = node->convertToWorldSpace({});
            EXPECT_TRUE(at.x >= 0 && at.x <= w.width && at.y >= 0 && at.y <= w.height)
                << "a build spot or the camp at " << describe({at, {}}, scale());
        }
        EXPECT_GT(spots, 3);

        // Beyond the picture's edges: mirrored, darkened ground, not black.
        auto shot = test::renderScene(app->director(), eng::Color4B::Black);
        const int px = shot->getWidth();
        const int py = shot->getHeight();
        const eng::Vec2 probes[] = {
            {2, py * 0.5f}, {px - 3.0f, py * 0.5f}, {px * 0.5f, 2}, {px * 0.5f, py - 3.0f}};
        for (const eng::Vec2 probe : probes) {
            // A small patch: the ground has dark specks of its own.
            int sum = 0;
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    const int x = std::clamp(static_cast<int>(probe.x) + dx, 0, px - 1);
                    const int y = std::clamp(static_cast<int>(probe.y) + dy, 0, py - 1);
                    const eng::Color4B c = test::unpack(shot->getPixel(x, y));
                    sum += c.r + c.g + c.b;
                }
            }
            EXPECT_GT(sum / 49, 45) << "black about (" << probe.x << ", " << probe.y << ")";
        }
        if (frame.width == 1024 || frame.width == 1920 || frame.width == 2560) {
            savePictureInBuild("screen_battle_widest_" + sizeName(frame) + ".png");
        }
    }
}
