#pragma once

#include "engine/math/vec2.h"
#include "game/battle/ui/DKnodeTouch.h"

/// The simple button of the build menu and the HUD. It reports every phase;
/// its owner reads the touch state of the report: 0 finger down, 2 click
/// (released within 20 units of the press), 3 released elsewhere. Owners
/// tell buttons apart by tag.
class DKbtn : public DKnodeTouch {
public:
    [[nodiscard]] static DKbtn* create(const char* image, int tag, eng::Vec2 pos,
                                       const sReport& report, bool swallow, int priority);

    ~DKbtn() override;

    bool init(const char* image, int tag, eng::Vec2 pos, const sReport& report, bool swallow,
              int priority);

    // DKnodeTouch
    void reportTouch(eng::Vec2 local) override;
    /// Also greys the picture out while off.
    void enableTouch(bool on) override;

    /// A springy bump that draws the eye to the button.
    void boingAnim();

protected:
    DKbtn() = default;

    using DKnodeTouch::init;

private:
    void pressBump();

    eng::Vec2 _pressPos;  // node coordinates
};
