#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/scene/node.h"
#include "game/battle/sim/DKgame.h"
#include "game/menus/DKmapmenu.h"
#include "game/shell/DKtitle.h"
#include "game/shell/HelloWorld.h"
#include "tests/support/headless_app.h"

namespace eng {
class Widget;
}  // namespace eng

namespace content::check {

/// A node's content box in the scene's space, whatever its scale or turn.
eng::Rect worldRect(const eng::Node& node);

/// The first child of `parent` of kind T, or nullptr (also for no parent).
template <class T>
T* childOf(const eng::Node* parent)
{
    if (!parent) {
        return nullptr;
    }
    for (eng::Node* child : parent->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return nullptr;
}
template <class T>
T* childOf(const eng::Node& parent)
{
    return childOf<T>(&parent);
}

/// The game as a player meets it: the root scene on the generated pack,
/// driven by real taps through the touch dispatcher. Every case starts from
/// fresh game singletons and an empty writable folder.
class GameSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts over in a window of `frame` pixels, the game's screens scaled
    /// from their design size as the shipped game does: fresh singletons, a
    /// fresh writable folder, the root scene on its first frame.
    void restartIn(eng::Size frame, eng::Language language = eng::Language::English);

    /// The title layer's screen of kind T, or nullptr.
    template <class T>
    T* shown() const
    {
        DKtitle* title = root->getTitle();
        return title ? title->findScreen<T>() : nullptr;
    }
    /// A window of kind T opened by the map menu, or nullptr.
    template <class T>
    T* subWindow() const
    {
        DKmapmenu* menu = shown<DKmapmenu>();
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
    /// The running battle, or nullptr.
    DKgame* battle() const;

    /// A tap at the widget's centre.
    static void tapWidget(eng::Widget* widget);
    /// A tap at the node's position.
    static void tapNode(const eng::Node* node);

    /// Title menu, a new profile in slot 2, the loader, the world map.
    void reachWorldMap();
    /// From the world map: START on the selected location, its intro cartoon
    /// tapped through, then START in the mission set-up.
    void startSelectedMission();

    /// Closes whatever the battle opened at its start (the new-tower notice,
    /// the tutorial or a tip): a tip by its close button, anything else by a
    /// tap at `tapAt`. `firstShown`, when given, sees the first one before it
    /// closes.
    void closeStartWindows(DKgame* game, eng::Vec2 tapAt = {640, 360},
                           const std::function<void(eng::Node*)>& firstShown = {});

    /// Writes the current frame to build/pictures/<fileName>.
    void savePicture(const std::string& fileName);

    std::unique_ptr<test::HeadlessApp> app;
    HelloWorld* root = nullptr;
};

}  // namespace content::check
