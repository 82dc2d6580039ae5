// Stands in for the game's root scene until the game provides
// rotwatch::createRootScene(): a title and a marker that follows the finger,
// enough to see that the window, drawing and touches work.
#include "app/root_scene.h"

#include "engine/director/director.h"
#include "engine/labels/label.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/touch/touch.h"
#include "engine/touch/touch_dispatcher.h"
#include "engine/touch/touch_one_by_one_listener.h"

namespace rotwatch {

namespace {

constexpr float kMarkerSize = 24;

}  // namespace

eng::Scene* createRootScene()
{
    eng::Scene* scene = eng::Scene::create();
    eng::Director* director = eng::Director::get();
    if (!scene || !director) {
        return scene;
    }
    const eng::Size size = director->getVisibleSize();
    if (auto* background = eng::LayerColor::create(eng::Color4B{24, 40, 28, 255})) {
        background->setName("background");
        scene->addChild(background, -1);
    }
    if (auto* title = eng::Label::createWithSystemFont("Rotwatch", "Arial", 64)) {
        title->setName("title");
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(size.width * 0.5f, size.height * 0.6f);
        scene->addChild(title, 1);
    }
    if (auto* note =
            eng::Label::createWithSystemFont("the game's root scene comes here", "Arial", 24)) {
        note->setName("note");
        note->setAnchorPoint({0.5f, 0.5f});
        note->setPosition(size.width * 0.5f, size.height * 0.4f);
        scene->addChild(note, 1);
    }
    auto* marker =
        eng::LayerColor::create(eng::Color4B{230, 200, 60, 255}, kMarkerSize, kMarkerSize);
    auto* listener = eng::TouchOneByOneListener::create();
    if (marker && listener) {
        marker->setName("touch marker");
        marker->setVisible(false);
        scene->addChild(marker, 2);
        // The marker is the scene's child, so it lives as long as the listener bound to it.
        auto place = [marker](eng::Touch& touch) {
            const eng::Vec2 at = touch.getLocation();
            marker->setPosition(at.x - kMarkerSize * 0.5f, at.y - kMarkerSize * 0.5f);
        };
        listener->setOnTouchBegan([marker, place](eng::Touch& touch, const eng::TouchEvent&) {
            marker->setVisible(true);
            place(touch);
            return true;
        });
        listener->setOnTouchMoved(
            [place](eng::Touch& touch, const eng::TouchEvent&) { place(touch); });
        listener->setOnTouchEnded(
            [marker](eng::Touch&, const eng::TouchEvent&) { marker->setVisible(false); });
        listener->setOnTouchCancelled(
            [marker](eng::Touch&, const eng::TouchEvent&) { marker->setVisible(false); });
        director->getTouchDispatcher().addListenerWithSceneGraphPriority(listener, marker);
    }
    return scene;
}

}  // namespace rotwatch
