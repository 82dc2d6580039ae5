// Soak: many battles in one process on the generated pack, played from the
// root scene the way a long session plays them. The world map's START opens
// a campaign stage (the stages in turn); the battle starts its waves, puts a
// gun tower on every mount point and plays a stretch of game time, drawing
// every frame. It then ends in one of five ways in turn: restart from the
// pause window, restart from a defeat's result window, leave from a
// victory's result window (the stage is recorded and the profile saved),
// restart from the pause window again, leave from the pause window. The
// resident size is printed after 20 battles and every 50; every 50th battle
// has just returned to the world map, so the figures compare like with like.
// Memory held from battle to battle (which the leak checker cannot see,
// since it is freed at exit) shows as a figure that keeps growing.
//
//   battle_soak [battles (300)] [game seconds a battle (60)] [mixed|restart|leave]
//
// "restart" only restarts from the pause window, "leave" only leaves.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/support/bench_game.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/platform/random48.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/DKgame.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/sim/DKwaveMgr.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKpause.h"
#include "game/battle/ui/DKresult.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/DKtitle.h"
#include "game/shell/HelloWorld.h"

namespace {

constexpr float kFrame = 1.0f / 20.0f;
constexpr int kReportEvery = 50;
constexpr int kGunTower = 101;
// The campaign's stages, area by area.
constexpr int kStages[] = {11, 12, 13, 14, 15, 21, 22, 23, 24, 25, 31, 32, 33,
                           34, 35, 41, 42, 43, 44, 45, 51, 52, 53, 54, 55};

double residentMb()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

/// Stands in for a window of the battle: a node whose tag is the event.
eng::Node* tagged(int tag)
{
    eng::Node* node = eng::Node::create();
    node->setTag(tag);
    return node;
}

/// How a battle ends; a restart keeps the battle node for the next one.
enum class Ending { PauseRestart, DefeatRestart, VictoryLeave, PauseLeave };

class Soak {
public:
    Soak() : engine("rotwatch-soak")
    {
        // The root scene as the app runs it: the logo, then the singletons,
        // the bullet pool and the title layer, which shows the world map.
        scene = HelloWorld::create();
        engine.director().runWithScene(scene);
        for (int i = 0; i < 40 && !scene->getTitle(); ++i) {
            step();
        }
        eng::Random48::seed(20261231);
        DKsndMgr::ref();
        if (DKtitle* title = scene->getTitle()) {
            title->start(TAG_WORLD_MAP);
        }
        DKplayerdata& profile = DKplayerdata::ref();
        profile.tipIndex = -1;
        profile.usedTowers = {5, 5, 5, 5};
        profile.newProfile = false;
    }

    ~Soak()
    {
        if (game) {
            game->removeFromParent();
            game = nullptr;
        }
    }

    /// One battle: opened afresh or restarted, played, then ended the way
    /// `ending` says. False when the battle could not be opened.
    bool play(float seconds, Ending ending)
    {
        if (!game) {
            const int stage = kStages[opened++ % std::size(kStages)];
            DKplayerdata& profile = DKplayerdata::ref();
            profile.stageId = stage;
            profile.stageLevel = stage * 100;
            // START on the world map's mission set-up: the title layer
            // empties itself and the root scene opens the battle.
            DKtitle* title = scene->getTitle();
            if (!title) {
                return false;
            }
            title->onWorldMapBtn(tagged(TAG_START_BATTLE));
            for (int i = 0; i < 3 && !game; ++i) {
                step();
                for (eng::Node* child : scene->getChildren()) {
                    game = game ? game : dynamic_cast<DKgame*>(child);
                }
            }
            if (!game) {
                return false;
            }
        }
        if (eng::Node* tip = game->getChildByTag(TAG_TIP_WINDOW)) {
            tip->removeFromParent();
            game->pauseGame(false);
        }
        buildTowers();
        for (float t = 0; t < seconds && !game->getChildByTag(DKgame::kResultTag); t += kFrame) {
            if (DKuiMain* hud = game->getUiMain()) {
                if (DKbtnSpawn* start = hud->getStartBtn(); start && start->isVisible()) {
                    game->onMainUi(tagged(TAG_START_WAVE));
                }
            }
            step();
        }
        switch (ending) {
            case Ending::PauseRestart:
            case Ending::PauseLeave: {
                // The pause window's restart or leave, once the player confirmed it.
                game->onMainUi(tagged(TAG_PAUSE));
                DKpause* pause = nullptr;
                for (eng::Node* child : game->getChildren()) {
                    pause = pause ? pause : dynamic_cast<DKpause*>(child);
                }
                if (!pause) {
                    return false;
                }
                pause->setTag(ending == Ending::PauseRestart ? TAG_BATTLE_RESTART
                                                             : TAG_BATTLE_LEAVE);
                pause->doClose();
                break;
            }
            case Ending::DefeatRestart:
            case Ending::VictoryLeave: {
                // The result window (a victory records the stage and saves).
                if (!gGameOver) {
                    game->showResult(ending == Ending::VictoryLeave);
                }
                auto* result = dynamic_cast<DKresult*>(game->getChildByTag(DKgame::kResultTag));
                if (!result) {
                    return false;
                }
                for (int i = 0; i < 80; ++i) {
                    step();  // the stars and rewards count up
                }
                if (ending == Ending::DefeatRestart) {
                    result->onRestart();
                } else {
                    result->onClose();
                }
                break;
            }
        }
        if (ending == Ending::PauseLeave || ending == Ending::VictoryLeave) {
            game = nullptr;
        }
        step();
        return true;
    }

    std::size_t messages() const { return engine.platform().getMessageBoxes().size(); }

private:
    void step()
    {
        engine.step(kFrame);
        // The frame's drawing too: caches that fill while drawing count.
        list.clear();
        engine.director().drawScene(list);
    }

    void buildTowers()
    {
        RWmapNode* map = RWmapNode::current();
        if (!map) {
            return;
        }
        for (eng::Node* child : map->getChildren()) {
            auto* mount = dynamic_cast<DKtower*>(child);
            if (mount && child->getTag() == TAG_MOUNT && mount->getState() == DKtower::kStateEmpty) {
                mount->activate(kGunTower);
            }
        }
    }

    bench::PackEngine engine;  // first, so it goes last
    eng::DrawList list;
    HelloWorld* scene = nullptr;
    DKgame* game = nullptr;  // a child of the scene while a battle is open
    std::size_t opened = 0;
};

/// The endings in turn: five, so every 50th battle has just left to the map.
constexpr Ending kEndings[] = {Ending::PauseRestart, Ending::DefeatRestart, Ending::VictoryLeave,
                               Ending::PauseRestart, Ending::PauseLeave};

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int battles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const float seconds = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 60.0f;
    const std::string mode = argc > 3 ? argv[3] : "mixed";
    std::printf("battles %d, %.0f s of game time each; resident size in MB\n", battles, seconds);
    std::printf("battle %4d  rss %7.1f\n", 0, residentMb());
    int failed = 0;
    {
        Soak soak;
        for (int i = 1; i <= battles; ++i) {
            Ending ending = kEndings[static_cast<std::size_t>(i - 1) % std::size(kEndings)];
            if (mode == "restart") {
                ending = Ending::PauseRestart;
            } else if (mode == "leave") {
                ending = Ending::PauseLeave;
            }
            if (!soak.play(seconds, ending)) {
                ++failed;
            }
            eng::AutoreleasePool::drain();
            if (i % kReportEvery == 0 || i == 20) {
                std::printf("battle %4d  rss %7.1f\n", i, residentMb());
                std::fflush(stdout);
            }
        }
        std::printf("message boxes %zu, battles that did not open %d\n", soak.messages(), failed);
    }
    return failed == 0 ? 0 : 1;
}
