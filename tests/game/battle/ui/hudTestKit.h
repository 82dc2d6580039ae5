#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_audio.h"
#include "engine/formats/armature_description.h"
#include "engine/scene/node.h"
#include "game/shell/sReport.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/battle_floor.h"

namespace hudtest {

/// The HUD panel: a 400 x 100 strip hung from its top-left corner.
extern const char* const kHudLayout;

/// An owner that records every report: sender tags and touch states.
class Owner : public eng::Node {
public:
    static Owner* create()
    {
        return eng::createAutoreleased(new Owner, [](Owner& o) { return o.init(); });
    }
    void onReport(eng::Ref* sender);
    sReport report() { return sReport(this, &Owner::onReport); }

    std::vector<int> tags;
    std::vector<int> states;
    std::vector<eng::Node*> senders;
    // Empty unless a test sets it; it lets the test play the battle's part, such as giving a fired
    // weapon its cool-down.
    std::function<void(eng::Ref*)> onCall;
};

/// An aim marker with the accuracy ring bone "frame2" and a looping "default".
eng::ArmatureDescription aimArmature(bool withRing);

/// The asset root of the battle-interface tests: every picture, font and
/// layout the HUD, the weapon buttons and the build menu load, the item and
/// tower tables, and the aim armatures "aim1" (with ring) and "aim2" (without).
class HudAssets : public test::TableAssetDir {
public:
    HudAssets();
};

/// A running app over `HudAssets` with fresh game singletons, recorded
/// sounds and the aim armatures cached.
class HudTest : public ::testing::Test {
protected:
    HudTest();
    ~HudTest() override;

    /// The fixed effects played since the last clear, by index.
    std::vector<int> effects() const;
    bool played(int effect) const;

    eng::headless::HeadlessAudio audio;
    HudAssets assets;
    std::unique_ptr<test::BattleFloor> floor;
    test::HeadlessApp* app = nullptr;
};

}  // namespace hudtest
