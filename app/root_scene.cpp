#include "app/root_scene.h"

#include "game/shell/HelloWorld.h"

namespace rotwatch {

namespace {

// Long enough to be seen; a tap or a key skips it.
constexpr float kLogoSeconds = 1.5f;

}  // namespace

eng::Scene* createRootScene()
{
    HelloWorld* root = HelloWorld::create();
    if (root) {
        root->setLogoTime(kLogoSeconds);
    }
    return root;
}

}  // namespace rotwatch
