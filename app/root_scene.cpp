#include "app/root_scene.h"

#include "game/shell/HelloWorld.h"

namespace rotwatch {

eng::Scene* createRootScene()
{
    return HelloWorld::create();
}

}  // namespace rotwatch
