#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref_ptr.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/sReport.h"

namespace eng {
class Armature;
class Bone;
}  // namespace eng

struct sTowerdef;

/// Where a gun looks for one shot: the drawn direction (0 north .. 4 south,
/// east side), the mirroring (-1 west, +1 east) and the turn left over after
/// the drawn direction, in degrees clockwise.
struct sTowerFacing {
    int dir = 0;
    float sign = 1.0f;
    float residual = 0.0f;
};

/// The visible body of a tower: the "turret" armature showing the body, a gun
/// child that turns towards its target in five drawn directions plus
/// mirroring and a residual turn, a muzzle flash riding the gun's "muzzle"
/// bone, and the mounted hero standing on the gun. Lives in the unit layer at
/// the tower's position; the tower removes it when the tower leaves the scene.
/// Main thread only.
class DKtowerCcs : public DKccsSpr {
public:
    /// Direction movements of the five drawn facings.
    static constexpr const char* kDirAni[5] = {"n", "ne", "e", "se", "s"};
    /// Idle movements of the five facings.
    static constexpr const char* kIdleAni[5] = {"_n", "_ne", "_e", "_se", "_s"};
    /// Gun z-order per facing: behind the body while looking north.
    static constexpr int kGunZ[5] = {12, 12, 22, 22, 22};
    /// Mounted hero z-order relative to the gun: in front while the gun
    /// looks up, behind it while it looks down.
    static constexpr int kHeroZOffset[5] = {1, 1, 1, -1, -1};

    /// Hidden until `showTower`. Autoreleased; nullptr when the "turret"
    /// armature is not loaded.
    [[nodiscard]] static DKtowerCcs* create(const sReport& report);

    ~DKtowerCcs() override;

    // eng::Node
    using DKccsSpr::init;
    /// Releases the muzzle flash's extra reference.
    void onExit() override;
    /// Tints the gun and the mounted hero too: they are children, not bone
    /// displays, and a disabled tower must look grey as a whole.
    void setColor(const eng::Color3B& color) override;

    // DKccsSpr
    /// Every finished gun movement not starting with '_' returns to the idle pose.
    void onAnimationEvent(eng::Armature* armature, eng::MovementEventType type,
                          std::string_view movementName) override;

    // Towers call these; keep this order, subclasses were written against it.
    /// 0 removes the mounted hero; otherwise mounts hero `heroId`'s tower
    /// armature. Nothing without a gun.
    virtual void setMountChr(int heroId);
    /// Places the hero on the gun's "char_root" and plays the direction
    /// movement of `dir` once. `fire` has no effect.
    virtual void setMountedChrAnim(int dir, float scaleX, bool fire);
    /// Idle look-around: east or south-east, mirrored at random. Unless
    /// `force`, a draw equal to the current pose changes nothing.
    virtual void lookRandom(bool force);
    /// Turns the gun to `target` (scene units, this node's parent space),
    /// plays its direction movement and the flash, and stores the muzzle
    /// offset for `getMuzzlePos`.
    virtual void lookAndFire(const eng::Vec2& target);
    /// Shows `def` (rebuilding the gun), or hides and forgets the tower for null.
    virtual void showTower(sTowerdef* def);
    /// Rebuilds the gun for `def`: "bar1" for a barracks, the armature named by
    /// the definition's filename, or "gun1" when that is not loaded.
    virtual void setGun(sTowerdef* def);

    /// The facing for a target seen from `from`; `noTurn` (mine towers) keeps
    /// the residual at 0. Angles: 0 up, positive clockwise.
    [[nodiscard]] static sTowerFacing calcFacing(const eng::Vec2& from, const eng::Vec2& target,
                                                 bool noTurn);
    /// The facing for `angle` degrees (-180..180, 0 up, clockwise).
    [[nodiscard]] static sTowerFacing facingForAngle(float angle, bool noTurn);

    bool init(const sReport& report);
    /// The idle pose of a facing; nothing without a definition.
    void idleAnim(int dir);
    /// The barracks idle movement: the definition's filename ("" without one).
    std::string getBarIdleAniName() const;
    /// This node's position plus the muzzle offset of the last shot.
    eng::Vec2 getMuzzlePos() const;
    /// `bone`'s position in the gun turned and mirrored as the gun is,
    /// relative to this armature; (0, 0) without gun or bone.
    eng::Vec2 applyGunRotationPos(const eng::Bone* bone) const;
    /// The hero's firing pose for its extra shot.
    void mountchrExFire();
    /// The build-complete bump: 1.3 at once, then elastic back to 1.0.
    void buildCompAnim();
    /// Puts `display` on `bone` at `index`, shows it and keeps the bone's
    /// movements from switching it away. Nothing for a null bone or display.
    static void addAamatureDisplayToBone(eng::Bone* bone, DKccsSpr* display, int index);

    /// Gun armature (child), or nullptr before the first definition.
    DKccsSpr* getGun() const { return _pGun; }
    DKccsSpr* getMuzzleFlash() const { return _pMuzzleFlash.get(); }
    /// The mounted hero (child), or nullptr.
    DKccsSpr* getMountChr() const { return _pChr; }
    int getDir() const { return _dir; }
    sTowerdef* getDef() const { return _pDef; }
    bool hasIdleAni() const { return _hasIdleAni; }
    const std::string& getBarAttackAni() const { return _barAttackAni; }
    const eng::Vec2& getMuzzleOffset() const { return _muzzleOffset; }

private:
    DKtowerCcs();

    bool isBarracks() const;
    /// Shows `movement` stopped on its first frame.
    void showFirstFrame(std::string_view movement);

    DKccsSpr* _pGun = nullptr;            // our child while set
    eng::RefPtr<DKccsSpr> _pMuzzleFlash;  // re-attached to every new gun
    DKccsSpr* _pChr = nullptr;            // our child while set
    eng::Bone* _pMuzzleBone = nullptr;    // a bone of _pGun, gone with it
    eng::Vec2 _muzzleOffset{0, 0};
    int _dir = 0;
    sTowerdef* _pDef = nullptr;  // game data outlives every battle node
    std::string _barAttackAni;
    bool _hasIdleAni = false;
};
