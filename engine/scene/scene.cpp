/*
 * Builds a root node that takes the director's visible size at init, if a director exists, and
 * follows later resizes.
 */
#include "engine/scene/scene.h"

#include "engine/director/director.h"

namespace eng {

Scene* Scene::create()
{
    return createAutoreleased(new Scene, [](Scene& s) { return s.init(); });
}

bool Scene::init()
{
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director* director = Director::get()) {
        setContentSize(director->getVisibleSize());
    }
    return true;
}

void Scene::onViewResized(const Size& oldSize, const Size& newSize)
{
    // Set before the base call, so children re-placing themselves already read the new size from
    // their parent.
    setContentSize(newSize);
    Node::onViewResized(oldSize, newSize);
}

}  // namespace eng
