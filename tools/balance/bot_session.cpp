/*
 * Drives the game through touches and stepped time, and reads the outcome back from the scene
 * tree. A run goes from the title to the world map, into a battle, and back once the result is
 * shown. Screens, menus and the battle are looked up afresh by walking child nodes, because each
 * tap or wait can replace them. Touches only take effect as game time passes, so nearly every tap
 * is followed by a wait before the next lookup. Steps that don't lead where expected add a line to
 * the fault text and return false or null, so the caller must stop there.
 */
#include "tools/balance/bot_session.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/headless/headless_platform.h"
#include "engine/director/director.h"
#include "engine/platform/random48.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/widget.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/ui/DKpause.h"
#include "game/battle/ui/DKresult.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/battle/ui/DKuiBuildTower.h"
#include "game/battle/ui/dkBuildMenuCodes.h"
#include "game/data/sTowerdef.h"
#include "game/menus/DKcartoonShow.h"
#include "game/battle/ui/DKunitInfo.h"
#include "game/menus/DKmapmenu.h"
#include "game/menus/DKstartSetup.h"
#include "game/menus/DKtitleMenu.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKtitle.h"
#include "game/shell/HelloWorld.h"
#include "game/shell/dkRandom.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tests/support/touch_input.h"

namespace balance {

namespace {

// Added to the difficulty to get the button's tag: Hard (2) is looked up as 2002.
constexpr int kDifficultyButton = 2000;  // + difficulty
constexpr int kResultClose = 65535;
// Game time given to the ring menu after each tap, so it can open, change or close before it is
// looked up again.
constexpr float kMenuStep = 0.3f;

// Depth-first search that tests the node itself before its children, so with duplicate tags the
// first one met in child order wins. Null when the whole subtree has no match.
eng::Node* findTagged(eng::Node* node, int tag)
{
    if (node->getTag() == tag) {
        return node;
    }
    for (eng::Node* child : node->getChildren()) {
        if (eng::Node* found = findTagged(child, tag)) {
            return found;
        }
    }
    return nullptr;
}

// Null when the root, its title or the screen is missing, so callers can use it as a test of which
// screen is up.
template <class T>
T* screenOf(HelloWorld* root)
{
    DKtitle* title = root ? root->getTitle() : nullptr;
    return title ? title->findScreen<T>() : nullptr;
}

// Looks only at the map menu's direct children and returns the first of type T.
template <class T>
T* mapMenuWindow(HelloWorld* root)
{
    DKmapmenu* menu = screenOf<DKmapmenu>(root);
    if (!menu) {
        return nullptr;
    }
    for (eng::Node* child : menu->getChildren()) {
        if (auto* window = dynamic_cast<T*>(child)) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

std::string defaultPackRoot()
{
    return std::string(ROTWATCH_BALANCE_PACK) + "/";
}

// The singletons are reset and the startup seed set before any scene object exists, so creation
// already sees both. If the root can't be made, m_root stays null and later lookups find no
// screen.
BotSession::BotSession(const std::string& packRoot, long seed)
{
    test::resetGameSingletons();
    dkSetStartupSeed(seed);
    m_app = std::make_unique<test::HeadlessApp>(eng::Size{kScreenWidth, kScreenHeight}, packRoot);
    m_root = HelloWorld::create();
    if (!m_root) {
        fail("the root scene could not be made");
        return;
    }
    m_app->director().runWithScene(m_root);
    m_app->step(0);
    // Seeded again after the first frame, so the sequence the bots play on starts at `seed`
    // however many numbers startup drew.
    eng::Random48::seed(seed);
}

BotSession::~BotSession()
{
    // Released by hand because members are destroyed only after this body: the app has to go
    // before the singletons are reset.
    m_app.reset();
    test::resetGameSingletons();
    dkSetStartupSeed(std::nullopt);
}

void BotSession::fail(const std::string& what)
{
    m_faults += what + "\n";
}

std::size_t BotSession::messageBoxes() const
{
    return m_app ? m_app->messageBoxCount() : 0;
}

void BotSession::wait(float seconds)
{
    m_app->advance(seconds, kFrame);
    // Code that steps the app directly, as drag() does, has to add its own time to the clock.
    m_clock += seconds;
}

bool BotSession::resultShown() const
{
    const DKgame* game = battle();
    return game && game->getChildByTag(DKgame::kResultTag);
}

void BotSession::tap(eng::Vec2 scenePoint)
{
    // Once the result window is up a player's taps go to that window only:
    // a tap meant for the field could hit its restart button, which would
    // reload the battle under the bot's feet.
    if (!m_leaving && resultShown()) {
        return;
    }
    // No game time is added to the clock here; the caller waits before looking for the effect.
    test::tap(1, scenePoint);
}

void BotSession::tapNode(const eng::Node* node)
{
    if (!node || !node->getParent()) {
        fail("a tap on a node outside the scene");
        return;
    }
    // A node's position is given in its parent's coordinates, so the parent does the conversion; a
    // node without one has no scene point.
    tap(node->getParent()->convertToWorldSpace(node->getPosition()));
}

void BotSession::tapWidget(eng::Widget* widget)
{
    if (!widget) {
        fail("a tap on a missing button");
        return;
    }
    // Aims at the middle of the widget's own box, which doesn't depend on where its anchor point
    // lies.
    const eng::Size size = widget->getContentSize();
    tap(widget->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
}

void BotSession::drag(eng::Vec2 from, eng::Vec2 to)
{
    if (resultShown()) {
        return;
    }
    // Press, midpoint and end point each get a frame of their own, so the game sees a moving
    // finger rather than a jump. The three frames take 0.1 s.
    test::touchDown(1, from);
    m_app->step(kFrame);
    const eng::Vec2 half{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f};
    test::touchMove(1, half);
    m_app->step(kFrame);
    test::touchMove(1, to);
    m_app->step(kFrame);
    test::touchUp(1, to);
    m_clock += 3 * kFrame;
}

eng::Vec2 BotSession::mapToScene(eng::Vec2 mapPoint) const
{
    DKgame* game = battle();
    eng::Node* picture = game ? game->getStagePicture() : nullptr;
    // Without a battle or its picture the point comes back unchanged.
    return picture ? picture->convertToWorldSpace(mapPoint) : mapPoint;
}

// Searched for on each call instead of being stored, so a battle that has been closed is not
// returned through an old pointer.
DKgame* BotSession::battle() const
{
    if (!m_root) {
        return nullptr;
    }
    for (eng::Node* child : m_root->getChildren()) {
        if (auto* game = dynamic_cast<DKgame*>(child)) {
            return game;
        }
    }
    return nullptr;
}

bool BotSession::reachWorldMap()
{
    wait(0.5f);
    DKtitleMenu* title = screenOf<DKtitleMenu>(m_root);
    if (!title) {
        fail("no title menu");
        return false;
    }
    // Each tap opens what the next lookup needs, so the order and the waits between them matter; a
    // button that isn't there is recorded as a fault by tapWidget.
    tapWidget(title->getRoot()->findChildByTag(65638));
    wait(0.6f);
    tapWidget(title->getRoot()->findChildByName("Button_profile2"));
    wait(0.6f);
    tapWidget(title->getRoot()->findChildByName("Button_start"));
    wait(3.0f);
    if (!screenOf<DKmapmenu>(m_root)) {
        fail("the loader never handed over to the world map");
        return false;
    }
    return true;
}

DKgame* BotSession::startMission(int mapId, int difficulty)
{
    DKmapmenu* menu = screenOf<DKmapmenu>(m_root);
    if (!menu) {
        fail("no world map to start from");
        return nullptr;
    }
    // The stage is chosen by writing its id directly, before the tap that opens it, instead of by
    // tapping a place on the map.
    DKplayerdata::ref().stageId = mapId;
    tapWidget(menu->getRoot()->findChildByTag(100));
    wait(1.0f);
    // A cartoon may play before the set-up. One tap a second pages through it, and 60 rounds bound
    // the loop if it never ends.
    for (int i = 0; i < 60 && mapMenuWindow<DKcartoonShow>(m_root); ++i) {
        tap({kScreenWidth / 2, kScreenHeight / 2});
        wait(1.0f);
    }
    wait(1.0f);
    DKstartSetup* setup = mapMenuWindow<DKstartSetup>(m_root);
    if (!setup) {
        fail("no mission set-up");
        return nullptr;
    }
    eng::Widget* level = setup->getRoot()->findChildByTag(kDifficultyButton + difficulty);
    if (!level) {
        fail("difficulty " + std::to_string(difficulty) + " is not open");
        return nullptr;
    }
    tapWidget(level);
    wait(0.3f);
    // The stage level combines both choices: stage 11 on Hard (2) must read 1102. Checking it
    // before START keeps a missed tap from running the wrong difficulty.
    if (DKplayerdata::ref().stageLevel != mapId * 100 + difficulty) {
        fail("the difficulty button did not choose stage level " +
             std::to_string(mapId * 100 + difficulty));
        return nullptr;
    }
    tapWidget(setup->getRoot()->findChildByTag(DKstartSetup::TAG_SETUP_START));
    wait(1.0f);
    DKgame* game = battle();
    if (!game || game->getCurStage() != mapId) {
        fail("START opened no battle of stage " + std::to_string(mapId));
        return nullptr;
    }
    return game;
}

bool BotSession::leaveBattle()
{
    DKgame* game = battle();
    auto* result = game ? dynamic_cast<DKresult*>(game->getChildByTag(DKgame::kResultTag)) : nullptr;
    if (!result) {
        fail("no result window to close");
        return false;
    }
    wait(3.0f);  // the star reveal
    // Lets this one tap past the guard in tap(), which otherwise drops taps while the result is
    // shown.
    m_leaving = true;
    tapWidget(result->getRoot()->findChildByTag(kResultClose));
    m_leaving = false;
    wait(1.0f);
    if (battle() || !screenOf<DKmapmenu>(m_root)) {
        fail("closing the result did not return to the world map");
        return false;
    }
    return true;
}

DKuiBuildTower* BotSession::openMenu()
{
    eng::Node* overlay = DKgame::getOverlayNode();
    if (!overlay) {
        return nullptr;
    }
    for (eng::Node* child : overlay->getChildren()) {
        if (auto* menu = dynamic_cast<DKuiBuildTower*>(child)) {
            return menu;
        }
    }
    return nullptr;
}

// Success is judged by comparing the tower before and after, not by the taps. `codes` must hold at
// least one entry, since the first is read for the fault text and the hero check.
bool BotSession::order(DKtower* tower, const std::vector<int>& codes)
{
    const sTowerdef* before = tower->getTowerDef();
    const int beforeId = before ? before->id : 0;
    const int beforeState = tower->getState();
    const int beforeHero = tower->getHeroId();
    tapNode(tower);
    wait(kMenuStep);
    DKuiBuildTower* menu = openMenu();
    if (!menu) {
        return false;
    }
    eng::Node* button = nullptr;
    for (const int code : codes) {
        eng::Node* layer = menu->getBtnLayer();  // none while the menu picks a rally point
        // Keeps the first button found, so the order of `codes` is the order of preference: if
        // only the second is offered, the second is tapped.
        button = button || !layer ? button : layer->getChildByTag(code);
    }
    // The second tap is for menus that ask to confirm. It is made only while the same menu is
    // still open, as the button belongs to that menu.
    for (int i = 0; button && i < 2 && openMenu() == menu; ++i) {
        tapNode(button);
        wait(kMenuStep);
    }
    closeMenu(tower);
    // Also returns false if the tower did take the order just before the end.
    if (resultShown()) {
        return false;  // the battle ended under the menu
    }
    if (openMenu()) {
        const eng::Vec2 at = tower->getParent()
                                 ? tower->getParent()->convertToWorldSpace(tower->getPosition())
                                 : eng::Vec2{-1, -1};
        fail("the build menu stayed open after code " + std::to_string(codes.front()) +
             (button ? "" : " (not offered)") + " at " + std::to_string(at.x) + "," +
             std::to_string(at.y));
    }
    const sTowerdef* after = tower->getTowerDef();
    // A new state, definition or hero counts as taken. When kBuildHero leads the list, finding a
    // button is enough, even if none of the three changed.
    return tower->getState() != beforeState || (after ? after->id : 0) != beforeId ||
           tower->getHeroId() != beforeHero || (button && codes.front() == kBuildHero);
}

void BotSession::closeMenu(const DKtower* tower)
{
    // A tap outside the ring closes it (the menu takes every touch while it
    // is open): beside the tower, towards the screen's middle.
    if (resultShown()) {
        return;
    }
    // The ring is placed on the tower but kept inside the screen and above
    // the bottom row of buttons, so the tap goes away from the ring itself.
    // (A boss can smash the tower while its menu is open; the tower then
    // hangs nowhere.)
    const eng::Vec2 middle{kScreenWidth / 2, kScreenHeight / 2};
    const DKuiBuildTower* menu = openMenu();
    const eng::Node* ring = menu ? menu->getRing() : nullptr;
    const eng::Node* anchor = ring && ring->getParent() ? ring : tower;
    const eng::Vec2 at = anchor->getParent()
                             ? anchor->getParent()->convertToWorldSpace(anchor->getPosition())
                             : middle;
    // At least 1, so an anchor exactly at the middle doesn't divide by zero.
    const float length = std::max(1.0f, std::hypot(middle.x - at.x, middle.y - at.y));
    // Capped at the distance itself, so the tap never passes the middle. An anchor at (112, 384)
    // is 400 from the middle (512, 384), and the tap lands at (332, 384).
    const float step = std::min(length, 220.0f);
    const eng::Vec2 away{at.x + (middle.x - at.x) / length * step,
                         at.y + (middle.y - at.y) / length * step};
    for (int i = 0; i < 2 && openMenu(); ++i) {
        DKuiBuildTower* open = openMenu();
        if (!open->getBtnLayer() && open->getParent()) {
            // Picking a rally point: only a pick closes it, so keep the
            // current one.
            tap(open->getParent()->convertToWorldSpace(open->getPickPos()));
        } else {
            // Closer than 60 to the middle, a tap towards it would still fall on the ring, so a
            // point 250 to the right is used.
            tap(length < 60 ? eng::Vec2{middle.x + 250, middle.y} : away);
        }
        wait(kMenuStep);
    }
}

// True means that the rally button was offered and the menu has closed again; the rally point
// itself is not read back.
bool BotSession::setRally(DKtower* tower, eng::Vec2 mapPoint)
{
    tapNode(tower);
    wait(kMenuStep);
    DKuiBuildTower* menu = openMenu();
    eng::Node* layer = menu ? menu->getBtnLayer() : nullptr;
    eng::Node* button = layer ? layer->getChildByTag(kBuildRally) : nullptr;
    if (!button) {
        // The tap may have opened a menu without a rally button, which must not stay open over the
        // field.
        closeMenu(tower);
        return false;
    }
    tapNode(button);
    wait(kMenuStep);
    tap(mapToScene(mapPoint));
    wait(kMenuStep);
    closeMenu(tower);
    return openMenu() == nullptr;
}

void BotSession::closeBattleWindows()
{
    DKgame* game = battle();
    // Closing one window can bring up another, so the tag is looked up again after each second,
    // for at most 40 rounds.
    for (int i = 0; game && i < 40 && game->getChildByTag(TAG_TIP_WINDOW); ++i) {
        eng::Node* window = game->getChildByTag(TAG_TIP_WINDOW);
        if (auto* tip = dynamic_cast<DKtipWindow*>(window)) {
            tapWidget(tip->getRoot()->findChildByTag(kResultClose));
        } else {
            tap({kScreenWidth / 2, kScreenHeight / 2});
        }
        wait(1.0f);
    }
    if (game && game->getChildByTag(TAG_TIP_WINDOW)) {
        fail("a battle window would not close");
    }
    // A stray tap on the pause button: RESUME.
    for (int i = 0; game && i < 3; ++i) {
        eng::Node* resume = nullptr;
        for (eng::Node* child : game->getChildren()) {
            if (dynamic_cast<DKpause*>(child)) {
                // The resume button may sit at any depth in the pause window, hence the recursive
                // search.
                resume = findTagged(child, TAG_BATTLE_RESUME);
            }
        }
        if (!resume) {
            break;
        }
        strayPauses += 1;
        tapNode(resume);
        wait(1.0f);
    }
    // The new-zombie notice opens the unit info, which pauses the battle: a
    // player reads it and pages through with NEXT.
    for (int i = 0; game && i < 20; ++i) {
        DKunitInfo* info = nullptr;
        for (eng::Node* child : game->getChildren()) {
            info = info ? info : dynamic_cast<DKunitInfo*>(child);
        }
        if (!info) {
            break;
        }
        tapWidget(info->getRoot()->findChildByTag(DKunitInfo::TAG_NEXT));
        wait(1.0f);
    }
}

}  // namespace balance
