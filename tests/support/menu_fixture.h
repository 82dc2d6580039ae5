#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_audio.h"
#include "engine/math/size.h"
#include "engine/scene/node.h"
#include "engine/ui/widget.h"
#include "game/shell/sReport.h"
#include "tests/support/headless_app.h"
#include "tests/support/report_recorder.h"

class DKccsUi;

namespace test {

/// The base of every test that opens a window: the game's singletons reset,
/// a recording audio engine, then (once the test has written its assets) a
/// headless app over them with message boxes kept quiet and a report
/// recorder in the scene to own the window. Torn down in TearDown, before the
/// derived fixture's members (its asset folder among them) go.
class MenuFixture : public ::testing::Test {
protected:
    MenuFixture();
    ~MenuFixture() override;
    void TearDown() override;

    /// Starts the app over `assetRoot` (default: the repository's fixtures)
    /// with the owner in its scene.
    void startApp(const std::string& assetRoot = {}, eng::Size screen = {1024, 768});
    /// Ends the app and resets the singletons again; safe to call twice.
    void closeApp();

    /// Writes `json` as `name` in the app's writable folder; its path.
    std::string writeLayoutFile(const std::string& name, const std::string& json) const;
    /// Registers the shop keeper's armature ("ui/ui_jimmy") the shop and the
    /// upgrade screen play: one bone, each of its movements 30 frames.
    static void addShopKeeper();

    /// The report to hand to the window under test.
    sReport toOwner() const { return owner->report(); }
    /// Adds `window` to the owner at `zOrder` and lets it settle: one frame of
    /// 0 s, or `settle` seconds of frames (a window that slides in).
    void showUnderOwner(eng::Node* window, int zOrder = 0, float settle = 0);

    /// A release of `widget` as the window's own control handler hears it.
    static void press(DKccsUi* window, eng::Widget* widget);
    /// A release of `widget` as the window's button listener hears it.
    static void release(DKccsUi* window, eng::Widget* widget);
    /// A real finger down and up on the widget's centre, through the
    /// dispatcher, then `settle` seconds of frames (0: one frame of 0 s).
    void tapOn(const eng::Widget* widget, float settle = 0);
    /// The widget's centre in the scene.
    static eng::Vec2 centreOf(const eng::Widget* widget);

    /// The text of the label `name` below `from`, or "<none>".
    static std::string textOf(const eng::Widget* from, const char* name);
    /// Whether `name` below `from` exists and is visible.
    static bool shownText(const eng::Widget* from, const char* name);
    /// The first non-empty text at or below `node`, depth first; "" when none.
    static std::string firstTextIn(const eng::Node* node);
    /// A plain node carrying `tag`, as a report's sender (autoreleased).
    static eng::Node* taggedNode(int tag);
    /// The first child of `parent` of type T, or nullptr.
    template <class T>
    static T* childOf(const eng::Node* parent)
    {
        for (eng::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    /// The children of `parent` of type T, in order.
    template <class T>
    static std::vector<T*> childrenOf(const eng::Node* parent)
    {
        std::vector<T*> found;
        for (eng::Node* child : parent->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    /// How many children of `parent` are of type T.
    template <class T>
    static int countOf(const eng::Node* parent)
    {
        int count = 0;
        for (eng::Node* child : parent->getChildren()) {
            count += dynamic_cast<T*>(child) != nullptr;
        }
        return count;
    }

    /// The effects played so far, as paths, and the last one ("" before any).
    std::vector<std::string> effects() const;
    std::string lastEffect() const;
    static std::string effectPath(int index);
    /// Message boxes shown since the app started or since the last
    /// `ignoreBoxesSoFar` (what the set-up itself raised is not the test's).
    std::size_t boxes() const;
    void ignoreBoxesSoFar();

    eng::headless::HeadlessAudio audio;
    std::unique_ptr<HeadlessApp> app;
    /// A child of the scene; nullptr before startApp.
    ReportRecorder* owner = nullptr;

private:
    std::size_t m_baseBoxes = 0;
};

}  // namespace test
