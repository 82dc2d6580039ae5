#pragma once

#include <cstdint>

#include "engine/scene/layer.h"
#include "game/shell/sReport.h"

namespace eng {
class Panel;
class Touch;
struct TouchEvent;
}  // namespace eng

class DKccsSpr;
class DKmsgPop;

/// The lesson on the basic controls: five steps, each a demonstration
/// animation in a black square under a text bubble. Every tap shows the next
/// step; the tap after the fifth ends the lesson 0.01 s later, which reports
/// once with the tutorial as sender and removes it. Modal while shown.
class DKtutorialShow : public eng::Layer {
public:
    static constexpr int kStepCount = 5;
    /// Tag of the step's text bubble.
    static constexpr int kStepPopTag = 1313;

    /// Autoreleased; nullptr when the demonstration armature cannot be loaded.
    [[nodiscard]] static DKtutorialShow* create(const sReport& report);

    ~DKtutorialShow() override;

    // eng::Node
    /// Removes the children and releases the demonstration armature.
    void onExit() override;

    // eng::Layer
    /// Claims every touch.
    bool onTouchBegan(eng::Touch& touch, const eng::TouchEvent& event) override;
    void onTouchEnded(eng::Touch& touch, const eng::TouchEvent& event) override;
    void onTouchCancelled(eng::Touch& touch, const eng::TouchEvent& event) override;

    bool init(const sReport& report);

    /// Moves `delta` steps on (never below step 1); past the last step the
    /// lesson ends after 0.01 s.
    void playTutorialIndex(int delta);
    void onTouched();
    /// Reports once, then removes the tutorial.
    void onEnd();
    /// Report of the demonstration armature; nothing to do.
    void onAnimEvent(eng::Ref* sender);

    int getStep() const { return step; }
    DKccsSpr* getDemoSprite() const { return demoSprite; }
    /// The current step's bubble, or nullptr.
    DKmsgPop* getStepPop() const { return stepPop; }
    eng::Panel* getDimPanel() const { return dimPanel; }
    eng::Panel* getDemoSquare() const { return demoSquare; }

protected:
    DKtutorialShow();

    using eng::Layer::init;

private:
    sReport report;
    std::int32_t step = 1;
    DKccsSpr* demoSprite = nullptr;    // child of demoSquare
    DKmsgPop* stepPop = nullptr;       // this layer's child until it closes itself
    eng::Panel* dimPanel = nullptr;    // this layer's child
    eng::Panel* demoSquare = nullptr;  // child of dimPanel
    bool ending = false;               // the end is scheduled; later taps change nothing
};
