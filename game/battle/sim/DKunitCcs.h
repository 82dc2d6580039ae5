#pragma once

#include <string_view>

#include "engine/core/ref_ptr.h"
#include "engine/math/vec2.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/sReport.h"

namespace eng {
class Animation;
class FiniteTimeAction;
}  // namespace eng

struct sUnitdef;

/// The armature of one walking unit: maps the eight animation slots to names,
/// plays the walk at the unit's speed, reports strike frames and the end of
/// attack animations, flashes when hit, alternates two fire points and can
/// switch to a burrowed name table. Has no timers of its own.
class DKunitCcs : public DKccsSpr {
public:
    /// Tag of the hit-flash action.
    static constexpr int kFlashTag = 2031;

    /// Autoreleased; nullptr on failure.
    [[nodiscard]] static DKunitCcs* create(const sReport& report);

    ~DKunitCcs() override;

    // eng::Node
    using DKccsSpr::init;
    void onExit() override;

    // DKccsSpr
    /// Ignores an event delivered one frame late; otherwise calls `atkReport`.
    void onFrameEvent(eng::Bone* bone, std::string_view eventName, int originFrame,
                      int currentFrame) override;
    /// Calls `endReport` for animations whose name begins with "a".
    void onAnimEnd(std::string_view movementName) override;

    // Keep this order after DKccsSpr's: derived adapters were written against it.
    /// Stops actions and the animation and removes the event call-backs, so no
    /// report reaches a unit that has gone.
    virtual void deactivate();
    /// Loads `def`'s armature, poses it and measures it; returns true.
    virtual bool activate(sUnitdef* def);

    bool init(const sReport& report);
    /// The unit's armature (or the stock zombie), event routing, walk speed
    /// and the cached death animation.
    void loadAnim(sUnitdef* def);
    void setAnim(int slot, bool flip, int loop);
    void playAniWithActIndex(int slot, int loop);
    /// Stores the two reports, then plays `slot`; the definition is not used.
    void attack(int slot, sUnitdef* def, int loop, const sReportN& atk, const sReportN& end);
    /// Multiplies the walk speed; applied at once while walking.
    void setWalkAniSpd(float m);
    void setWalkAniSpdDefault();
    float getAnimDuration(int slot) const;
    void setFrameInAnim(int slot, int frame);
    /// The next fire point (0, 1, 0, ...) relative to the unit, x mirrored
    /// while flipped.
    eng::Vec2 getMuzzlePos();
    /// A new action playing the death animation once; nullptr without one.
    eng::FiniteTimeAction* getdeadAnimAction();
    void CharSprDamageAction();
    /// -1 toggles between the definition's and the burrowed table (once the
    /// burrowed one is prepared); other modes do nothing.
    void changeAnimTable(int mode);
    /// Prepares the burrowed table; mode 1 swaps in the "_sunken" names.
    void useCustomAnimTable(int mode);
    void resetPRS();
    void releaseAllAni();
    /// The name playing in `slot` of the current table ("none" outside 0..7).
    const char* getAnimName(int slot) const;

    float height = 0.0f;     // top of the walk pose's bounding box
    float dmgHeight = 0.0f;  // body centre height for hits
    float baseScale = 0.85f;
    int muzzleIndex = -1;
    int animSlot = -1;
    sUnitdef* def = nullptr;                 // not owned
    const char* customTable[8] = {};         // static names; [0] null = not prepared
    const char* const* animTable = nullptr;  // the definition's table or customTable
    eng::RefPtr<eng::Animation> deadAnim;    // from the animation cache
    float walkSpeed = 1.0f;
    float radius = 0.0f;
    sReportN atkReport;
    sReportN endReport;

protected:
    DKunitCcs();
};
