#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/shell/sReport.h"

namespace eng {
class ProgressTimer;
}

/// Loads every base unit's armature that is not cached yet, three a frame on
/// the main thread, so the screen keeps drawing while it works. With two or
/// more to load it shows a small "Loading" box with a progress bar. When the
/// list is done it fills the units' animation data and reports once with
/// itself as sender; it stays on screen (bar full) until its owner removes it.
class DKasyncloader : public eng::Node {
public:
    /// `kind` is not used. Autoreleased; nullptr when the node cannot be initialised.
    [[nodiscard]] static DKasyncloader* create(int kind, const sReport& report);

    ~DKasyncloader() override;

    bool init(int kind, const sReport& report);
    /// A bar-type progress timer over "ui/build_bar1.png" growing from the left,
    /// with the frame "ui/build_bar1b.png" behind it. Autoreleased; nullptr
    /// when the bar picture is missing.
    eng::ProgressTimer* getProgressBar(eng::Color3B colour, eng::Vec2 barChangeRate);
    /// The per-frame step.
    void onLoading(float dt);

    std::size_t getNameCount() const { return names.size(); }
    unsigned getLoadedCount() const { return loaded; }
    /// nullptr when fewer than two armatures were to be loaded.
    eng::ProgressTimer* getBar() const { return bar; }

protected:
    DKasyncloader();

    using eng::Node::init;

private:
    sReport report;
    std::vector<const char*> names;  // texts of the base unit definitions, which live for the run
    unsigned loaded = 0;
    eng::ProgressTimer* bar = nullptr;  // this loader's child, or null
};
