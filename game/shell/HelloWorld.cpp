#include "game/shell/HelloWorld.h"

#include <cstdint>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/platform/random48.h"
#include "engine/sprites/sprite.h"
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
constexpr int kLogoZ = 1002;
constexpr int kTitleZ = 1000;
constexpr int kReturnedTitleZ = 1;
constexpr int kBattleZ = 5;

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
    const eng::Size window = director ? director->getVisibleSize() : eng::Size{};
    eng::Sprite* logo =
        dkCreateSprite(kLogo, {window.width * 0.5f, window.height * 0.5f}, {0.5f, 0.5f});
    // Without the logo picture the game must still start, so the wait runs on the scene.
    eng::Node* host = logo ? static_cast<eng::Node*>(logo) : this;
    if (logo) {
        addChild(logo, kLogoZ);
    }
    std::vector<eng::FiniteTimeAction*> steps = {
        eng::DelayTime::create(0.01f), eng::CallFunc::create(this, &HelloWorld::onLogoEnd)};
    if (logo) {
        steps.push_back(eng::RemoveSelf::create(true));
    }
    host->runAction(eng::Sequence::create(steps));
    return true;
}

void HelloWorld::onExit()
{
    eng::Scene::onExit();
    bulletPool.reset();
}

void HelloWorld::onLogoEnd() { setupIniRes(); }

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
    eng::Random48::seed(dkStartupSeed());
    DKgamedata::ref();
    DKanimMgr::ref();
    bulletPool = DKnodeBullet::create(sReport{});
    title = nullptr;
    title = DKtitle::create(TAG_TITLE, sReport(this, &HelloWorld::onSubProc));
    if (title) {
        addChild(title, kTitleZ);
    }
    DKanimMgr::ref().removeSpriteFrameAndTexture(kLogo);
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
