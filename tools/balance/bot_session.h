#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec2.h"

namespace eng {
class Node;
class Widget;
}  // namespace eng

namespace test {
class HeadlessApp;
}  // namespace test

class DKgame;
class DKtower;
class DKuiBuildTower;
class HelloWorld;

namespace balance {

/// The pack the build generates, ending with '/'.
std::string defaultPackRoot();

/// The game as a player meets it, for bots: the root scene on the pack in a
/// fresh headless app with fresh game singletons, driven by taps through the
/// touch dispatcher, with stepped game time. Faults (a window that does not
/// open, a message box) are collected as text instead of test failures, so
/// the report program and the tests share it.
class BotSession {
public:
    /// Frame length of the stepped clock (the game itself runs at 60).
    static constexpr float kFrame = 1.0f / 30.0f;
    /// A 4:3 screen shows the whole 4:3 stage picture.
    static constexpr float kScreenWidth = 1024;
    static constexpr float kScreenHeight = 768;

    BotSession(const std::string& packRoot, long seed);
    ~BotSession();
    BotSession(const BotSession&) = delete;
    BotSession& operator=(const BotSession&) = delete;

    /// Title menu, a new profile in slot 2, the loader, the world map.
    bool reachWorldMap();
    /// From the world map: the mission set-up of `mapId`, the difficulty
    /// button (0 Normal, 1 Easy, 2 Hard), START. The running battle or nullptr.
    DKgame* startMission(int mapId, int difficulty);
    /// Closes the result window and checks the way back to the world map.
    bool leaveBattle();

    /// Stepped game time; `clock()` counts it from the session's start.
    void wait(float seconds);
    float clock() const { return m_clock; }

    void tap(eng::Vec2 scenePoint);
    void tapNode(const eng::Node* node);
    void tapWidget(eng::Widget* widget);
    /// A press on `from`, a drag to `to` and the release there.
    void drag(eng::Vec2 from, eng::Vec2 to);
    /// The scene point of a point in the stage map's own coordinates.
    eng::Vec2 mapToScene(eng::Vec2 mapPoint) const;

    /// The battle's ring menu, when one is open.
    static DKuiBuildTower* openMenu();
    /// Taps the mount, then the first of `codes` its menu offers (twice where
    /// the menu asks to confirm); true when the tower took the order.
    bool order(DKtower* tower, const std::vector<int>& codes);
    /// Closes an open ring menu of `tower` with a tap outside it.
    void closeMenu(const DKtower* tower);
    /// Rally-point mode from the tower's menu, then a tap at `mapPoint`.
    bool setRally(DKtower* tower, eng::Vec2 mapPoint);
    /// Taps through a tip, tutorial or notice the battle opened.
    void closeBattleWindows();

    DKgame* battle() const;
    /// The battle's result window is shown.
    bool resultShown() const;
    std::size_t messageBoxes() const;
    /// Every fault so far, one per line; empty when none.
    const std::string& faults() const { return m_faults; }
    void fail(const std::string& what);
    /// Times a tap meant for the field hit the pause button instead.
    int strayPauses = 0;

private:
    std::unique_ptr<test::HeadlessApp> m_app;
    HelloWorld* m_root = nullptr;
    float m_clock = 0;
    bool m_leaving = false;  // closing the result window
    std::string m_faults;
};

}  // namespace balance
