#pragma once

#include <array>
#include <string>

#include "engine/math/vec2.h"
#include "game/battle/sim/DKtower.h"

class DKccsSpr;
struct sItemdef;
struct sTowerdef;

/// The player's base camp: a gun and a mine thrower in one body, with its
/// own damage looks, and where the hero starts. Its camp definition (tower
/// 901 and up) names both parts in "bulletID": / 1000 the gun tower, mod
/// 1000 the mine tower. It cannot be sold. The first camp waits for
/// `startDefence()` (the first wave); an upgrade defends at once.
class DKtowerCamp : public DKtower {
public:
    static constexpr int kFirstCampId = 901;
    /// Tag of the body's hit sequence.
    static constexpr int kHitActionTag = 123;
    /// Tag of the mounted hero's portrait on the body.
    static constexpr int kPortraitTag = 1212;

    /// The camp of base-camp item `campItemId`. Autoreleased; nullptr on failure.
    [[nodiscard]] static DKtowerCamp* create(int campItemId, eng::Vec2 pos, const sReport& report);

    ~DKtowerCamp() override;

    // eng::Node
    /// Removes the body and unloads its armature file.
    void onExit() override;

    // DKnodeTouch
    void reportTouch(eng::Vec2 local) override;

    // DKtower
    void onBuildComp(eng::Node* bar) override;
    void mountSpriteSetup() override;
    float getCurRange() override;
    void lookRandom(bool force) override;
    void FireBullet(DKunit* unit) override;
    void onTimerMine(float dt) override;
    void fireMineBatch() override;
    void FireMineToRally() override;
    bool isMineTower() override;
    void onTowerMenu(eng::Ref* menu) override;
    void deactivate() override;
    void activate(int campTowerId) override;

    bool init(int campItemId, eng::Vec2 pos, const sReport& report);

    /// Starts both ticks; nothing once the battle is over.
    void startDefence();
    /// The hero's start position, in the map's coordinates.
    eng::Vec2 getPCSpawnPos();
    /// `hpRatio` = current / maximum base hit points; `pos` is where the hit
    /// landed (unused beyond the random explosion offset).
    void damageEffect(float hpRatio, eng::Vec2 pos);
    void damageAction();
    void updateMuzzlePos();
    /// Flashes the muzzle facing `target` with `part`'s flash; returns that
    /// muzzle's position relative to the camp.
    eng::Vec2 muzzleFlash(eng::Vec2 target, sTowerdef* part);
    /// 0 north-east, 1 south-east, 2 north-west, 3 south-west, for an angle
    /// in degrees (0 up, clockwise positive).
    [[nodiscard]] static int muzzleIndexOf(float angle);
    /// The damage look for a hit-point ratio: 0 ("100") to 3 ("25").
    [[nodiscard]] static int damageStageOf(float hpRatio);

    DKccsSpr* getBody() const { return _pBody.get(); }
    DKccsSpr* getFlash() const { return _pFlash; }
    int getDamageStage() const { return _damageStage; }
    const std::string& getBodyName() const { return _bodyName; }
    eng::Vec2 getMuzzle(int index) const { return _muzzles[index & 3]; }
    sTowerdef* getCampDef() const { return _pCampDef; }
    sItemdef* getItemDef() const { return _pItemDef; }
    sTowerdef* getMineDef() const { return _pMineDef; }
    float getMineElapsed() const { return _mineElapsed; }
    bool isDefending() const { return _defending; }

protected:
    DKtowerCamp();

private:
    using DKtower::init;

    eng::RefPtr<DKccsSpr> _pBody;  // a child of the unit layer, not of the camp
    int _damageStage = 0;
    std::string _bodyName;
    std::array<eng::Vec2, 4> _muzzles{};
    sTowerdef* _pCampDef = nullptr;  // game data, lives for the run
    sItemdef* _pItemDef = nullptr;   // game data, lives for the run
    sTowerdef* _pMineDef = nullptr;  // game data, lives for the run
    float _mineElapsed = 0.0f;
    DKccsSpr* _pFlash = nullptr;  // a child of the body
    bool _defending = false;      // startDefence ran since the last deactivation
};
