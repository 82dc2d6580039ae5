/*
 * Brings the game up behind a logo, then passes control between the title layer and a battle. init
 * starts a short wait on logoHost; when the wait, a tap or a key ends it, skipLogo goes through
 * onLogoEnd to setupIniRes, which loads the data and opens the title. After that onSubProc acts on
 * the tags of reporting nodes: a battle start adds a DKgame, a battle end brings back the world
 * map. A null logoHost means the logo is over, and the logo functions check it before acting.
 */
#include "game/shell/HelloWorld.h"

#include <cstdint>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/keys/key_dispatcher.h"
#include "engine/platform/platform.h"
#include "engine/platform/random48.h"
#include "engine/sprites/sprite.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/touch/touch_one_by_one_listener.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/data/DKgamedata.h"
#include "game/menus/DKmapmenu.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/DKtitle.h"
#include "game/shell/dkRandom.h"
#include "game/shell/dkSprite.h"

namespace {

constexpr const char* kLogo = "ui/com_logo.png";
// The splash carries the tagline, so Korean players get their own picture.
constexpr const char* kKoreanLogo = "ui/com_logo_kr.png";

// Asked once to show the logo and again in setupIniRes to drop its picture, so both calls must
// give the same name.
const char* logoPicture()
{
    const eng::Platform* platform = eng::Platform::get();
    return platform && platform->getLanguage() == eng::Language::Korean ? kKoreanLogo : kLogo;
}
// The title layer opened at 1000 lies above a battle at 5. The battle can be seen because DKtitle
// removes its screens before it reports the start.
constexpr int kLogoZ = 1002;
constexpr int kTitleZ = 1000;
constexpr int kReturnedTitleZ = 1;
constexpr int kBattleZ = 5;
// One frame's wait, so the logo is drawn before the long load starts.
constexpr float kLogoFrame = 0.01f;
// Ahead of every other touch listener while the logo is up.
constexpr int kLogoSkipPriority = -1000;

}  // namespace

HelloWorld::HelloWorld() = default;
HelloWorld::~HelloWorld() = default;

HelloWorld* HelloWorld::create()
{
    return eng::createAutoreleased(new HelloWorld, [](HelloWorld& s) { return s.init(); });
}

bool HelloWorld::init()
{
    if (!eng::Scene::init()) {
        return false;
    }
    eng::Director* director = eng::Director::get();
    if (director) {
        director->setDisplayStats(false);
    }
    // A visible size of 1366 by 768 puts the logo's centre at (683, 384).
    const eng::Size window = director ? director->getVisibleSize() : eng::Size{};
    eng::Sprite* logo =
        dkCreateSprite(logoPicture(), {window.width * 0.5f, window.height * 0.5f}, {0.5f, 0.5f});
    // Without the logo picture the game must still start, so the wait runs on the scene.
    logoHost = logo ? static_cast<eng::Node*>(logo) : this;
    if (logo) {
        addChild(logo, kLogoZ);
    }
    runLogoWait(kLogoFrame);
    return true;
}

void HelloWorld::runLogoWait(float seconds)
{
    // The earlier wait is stopped first, so a new time replaces it. Without this, init's 0.01 s
    // wait would still end the logo early after setLogoTime(2).
    logoHost->stopAllActions();
    logoHost->runAction(eng::Sequence::create(
        {eng::DelayTime::create(seconds), eng::CallFunc::create(this, &HelloWorld::skipLogo)}));
}

void HelloWorld::setLogoTime(float seconds)
{
    if (!logoHost) {
        return;
    }
    runLogoWait(seconds);
    eng::Director* director = eng::Director::get();
    // A listener already made means the tap and key handlers are in place, so a repeated call only
    // restarts the wait.
    if (!director || logoSkip) {
        return;
    }
    // Whoever is in a hurry taps or presses a key; that touch goes no further.
    logoSkip = eng::TouchOneByOneListener::create();
    logoSkip->setSwallowTouches(true);
    logoSkip->setOnTouchBegan([this](eng::Touch&, const eng::TouchEvent&) {
        // Once the logo is over, false leaves the touch to the listeners behind.
        if (!logoHost) {
            return false;
        }
        skipLogo();
        return true;
    });
    director->getTouchDispatcher().addListenerWithFixedPriority(logoSkip.get(), kLogoSkipPriority);
    director->getKeyDispatcher().addListener(logoHost, [this](eng::KeyCode) {
        skipLogo();
        return true;
    });
}

void HelloWorld::skipLogo()
{
    if (!logoHost) {
        return;
    }
    // Holds the scene until this function returns, even if something called below releases it.
    const eng::RefPtr<HelloWorld> hold(this);
    eng::Node* host = logoHost;
    // Cleared before any other work, so a second call returns at the top and the loading runs
    // once. The local host is still needed to remove the key listener, which was registered for
    // that node.
    logoHost = nullptr;
    host->stopAllActions();
    if (eng::Director* director = eng::Director::get()) {
        director->getKeyDispatcher().removeListenersForTarget(host);
        if (logoSkip) {
            director->getTouchDispatcher().removeListener(logoSkip.get());
        }
    }
    logoSkip.reset();
    onLogoEnd();
    // The logo goes only after the loading, so it stays on screen throughout. Without a logo
    // picture the host is this scene, which must not remove itself.
    if (host != this) {
        host->removeFromParentAndCleanup(true);
    }
}

void HelloWorld::onExit()
{
    eng::Scene::onExit();
    // The skip listener calls this scene; it must not outlive its stay.
    if (logoSkip) {
        if (eng::Director* director = eng::Director::get()) {
            director->getTouchDispatcher().removeListener(logoSkip.get());
        }
        logoSkip.reset();
    }
    bulletPool.reset();
}

void HelloWorld::onLogoEnd() { setupIniRes(); }

// Looks at what is in the tree instead of keeping a flag. While the logo is up there is neither a
// title layer nor a DKgame, so the profile is not touched.
void HelloWorld::saveProfileOnLeave()
{
    bool inBattle = false;
    for (eng::Node* child : getChildren()) {
        inBattle = inBattle || dynamic_cast<DKgame*>(child) != nullptr;
    }
    const bool onMap = title && title->findScreen<DKmapmenu>() != nullptr;
    if (inBattle || onMap) {
        DKplayerdata::ref().saveOrWarn();
    }
}

void HelloWorld::setupIniRes()
{
    // Seeded before anything else is loaded, so with a fixed seed even a number drawn during
    // loading repeats. The two ref() calls below are made for their effect of creating the
    // singletons.
    eng::Random48::seed(dkStartupSeed());
    DKgamedata::ref();
    DKanimMgr::ref();
    // Made before the title layer, so the pool exists by the time a battle can be asked for.
    bulletPool = DKnodeBullet::create(sReport{});
    title = nullptr;
    title = DKtitle::create(TAG_TITLE, sReport(this, &HelloWorld::onSubProc));
    if (title) {
        addChild(title, kTitleZ);
    }
    DKanimMgr::ref().removeSpriteFrameAndTexture(logoPicture());
}

void HelloWorld::onSubProc(eng::Ref* sender)
{
    const auto* node = dynamic_cast<const eng::Node*>(sender);
    if (!node) {
        return;
    }
    if (node->getTag() == TAG_START_BATTLE) {
        if (DKgame* game = DKgame::create(sReport(this, &HelloWorld::onSubProc))) {
            addChild(game, kBattleZ);
        }
        return;
    }
    if (node->getTag() == TAG_BATTLE_END) {
        // The layer opened at start-up stays in the tree, empty, during a battle, so it is reused
        // and only rebuilds its map. A new one is made only if there is none, and opens straight
        // on the map.
        if (title) {
            title->start(TAG_WORLD_MAP);
            return;
        }
        title = DKtitle::create(TAG_WORLD_MAP, sReport(this, &HelloWorld::onSubProc));
        if (title) {
            addChild(title, kReturnedTitleZ);
        }
    }
}
