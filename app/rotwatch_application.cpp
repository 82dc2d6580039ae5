/*
 * Configures the director at launch, hands it the first scene, and ties its frame loop to whether
 * the app is in the foreground. Launch fails with false when there is no director or no scene,
 * while missing game services are just skipped. Backgrounding and termination share one helper
 * that asks the running scene to save.
 */
#include "app/rotwatch_application.h"

#include "app/root_scene.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/services/game_services.h"
#include "game/shell/HelloWorld.h"
#include "game/shell/dkDesignSize.h"

namespace rotwatch {


bool RotwatchApplication::didFinishLaunching()
{
    if (eng::GameServices* services = eng::GameServices::get()) {
        services->initialize();
    }
    eng::Director* director = eng::Director::get();
    if (!director) {
        return false;
    }
    director->setAnimationInterval(1.0 / 60.0);
    director->setDisplayStats(false);
    director->setDesignSize(kDesignSize);
    eng::Scene* scene = createRootScene();
    if (!scene) {
        return false;
    }
    director->runWithScene(scene);
    return true;
}

namespace {

void saveProfileInPlay()
{
    eng::Director* director = eng::Director::get();
    // A missing director and a running scene of another class both end as null here, and nothing
    // is saved.
    if (auto* root = director ? dynamic_cast<HelloWorld*>(director->getRunningScene()) : nullptr) {
        root->saveProfileOnLeave();
    }
}

}  // namespace

void RotwatchApplication::didEnterBackground()
{
    saveProfileInPlay();
    if (eng::Director* director = eng::Director::get()) {
        director->stopAnimation();
    }
}

void RotwatchApplication::willTerminate() { saveProfileInPlay(); }

void RotwatchApplication::willEnterForeground()
{
    if (eng::Director* director = eng::Director::get()) {
        director->startAnimation();
    }
}

}  // namespace rotwatch
