#pragma once

#include <array>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "game/battle/map/sGPoint.h"
#include "game/battle/sim/DKbullet.h"
#include "game/battle/sim/DKmountable.h"
#include "game/battle/sim/DKtarget.h"
#include "game/battle/sim/sBulletBuf.h"
#include "game/battle/sim/sMinePoser.h"
#include "game/battle/sim/sTowerBuff.h"
#include "game/shell/sReport.h"

namespace eng {
class Node;
class ProgressTimer;
class Ref;
class Sprite;
}  // namespace eng

class DKccsSpr;
class DKtowerCcs;
class DKunit;
struct sDamager;
struct sTowerdef;

/// Whether range circles show outside the build menu; true unless changed.
extern bool gShowTowerRange;

/// One mount point of the battle map and the tower built on it. While empty
/// it shows its anchor picture and opens the build menu when tapped; once
/// built it runs a 0.1 s tick that picks the zombie nearest to the base in
/// its range and fires volleys through the bullet pool. Barracks (type 3)
/// keep two soldiers at a rally point, mine towers (type 4) throw mines
/// around theirs, and a mounted hero adds a buff and an extra shot.
///
/// States: 0 empty mount, 1 building, 2 active, 4 sold (while reporting),
/// 5 disabled; 21004 only while a hero request is reported. The owner's
/// report (the battle's map-object handler) reads the state: 1 a build or
/// upgrade decision, 4 a sale, 21004 a hero request, and outside game mode
/// 0 a touch on an empty mount point.
///
/// Positions are the map's coordinates. The armature lives in the unit layer
/// beside the tower and is removed when the tower leaves the scene.
class DKtower : public DKmountable {
public:
    using TickFn = void (DKtower::*)(float);

    static constexpr int kStateEmpty = 0;
    static constexpr int kStateBuilding = 1;
    static constexpr int kStateActive = 2;
    static constexpr int kStateSold = 4;
    static constexpr int kStateDisabled = 5;
    static constexpr int kStateHeroRequest = 21004;

    static constexpr int kTypeBarracks = 3;
    static constexpr int kTypeMine = 4;

    /// Tag of a volley's action sequence.
    static constexpr int kVolleyTag = 22183;
    /// Tag of the disable bar.
    static constexpr int kDisableBarTag = 213;
    static constexpr float kTickInterval = 0.1f;
    static constexpr float kDisableTickInterval = 0.05f;
    /// Remaining route distances at or above this never make a target.
    static constexpr float kMaxTargetRemaining = 105000.0f;

    /// `towerId` is ignored: every mount point starts empty. Autoreleased;
    /// nullptr when initialisation fails.
    [[nodiscard]] static DKtower* create(int towerId, eng::Vec2 pos, const sReport& owner);

    ~DKtower() override;

    // eng::Node
    /// Puts back the range circle and the rally flag that leaving took off.
    void onEnter() override;
    /// Removes the armature from the unit layer.
    void onExit() override;

    // DKnodeTouch
    void reportTouch(eng::Vec2 local) override;

    // Keep this order: the base camp was written against it.
    bool mount(int heroId) override;
    bool isMountable() override;
    bool isActivated() override;
    eng::Vec2 getMountPosition() override;
    /// Plays the 1.2 s build bar for `towerId`; the new definition applies
    /// when the bar completes.
    virtual void BuildProgress(int towerId);
    /// End of the build bar: activates the tower id the bar is tagged with.
    virtual void onBuildComp(eng::Node* bar);
    int getSpawnId() override;
    virtual void addtoDmg(sDamager* d);
    eng::Vec2 getDmgPosition(int kind) override;
    int isImmune(int attackClass) override;
    float getRadius() override;
    /// Disables an activated tower for `d->power` seconds.
    void damage(sDamager* d) override;
    virtual void onTimerDisabled(float dt);
    virtual void mountSpriteSetup();
    /// The mounted hero's extra shot, every 2 s.
    virtual void onTimerHeroFire(float dt);
    /// Definition range + the buff's range addend.
    virtual float getCurRange();
    virtual void lookRandom(bool force);
    virtual void lookAndFireAnim(eng::Vec2 target);
    virtual void FireBullet(DKunit* unit);
    virtual void onTimer(float dt);
    virtual void onTimerMine(float dt);
    virtual void fireMineBatch();
    virtual void FireMineToRally();
    virtual bool isMineTower();
    virtual void onTimerRally(float dt);
    /// The build menu's report; the sender is the menu.
    virtual void onTowerMenu(eng::Ref* menu);
    /// Back to the empty mount: ticks stopped, soldiers and mines gone,
    /// hero cleared.
    virtual void deactivate();
    /// Starts (or upgrades to) tower `towerId`.
    virtual void activate(int towerId);

    bool init(int towerId, eng::Vec2 pos, const sReport& owner);
    void initVal(eng::Vec2 pos);

    /// Non-zero shows the armature with the current definition; zero shows
    /// the anchor picture.
    void showTower(int show);
    void updateRangeSpr();
    void setRangeSprDefault();

    /// A volley: `count` calls of `callback`, `interval` seconds apart; a
    /// single shot happens at once.
    void FireAction(int count, float interval, void (DKtower::*callback)());
    /// One shot of a volley; picks a new target when the old one is gone.
    void ReayAndFire();
    /// Fires at the current target when it is live and in range.
    bool FireTarget();
    /// The unit in range nearest to the end of its route, or nullptr.
    DKunit* selectTargetfromGP(eng::Vec2 from);
    void onDisabledTouchFreezeEnd(float dt);
    /// A horizontal bar on the bar parent at z-order 1000, tagged `tag`.
    eng::ProgressTimer* showProgressBar(const eng::Color3B& color, int tag, eng::Vec2 rate);

    // Rally point, barracks and mines.
    void autoRallyPoint(float maxDist);
    void setRallyPoint(eng::Vec2 p);
    void showRallyPoint(bool loop);
    /// Flips the standing side, then gives the two soldiers' places.
    void getNpcRallyPos(eng::Vec2& first, eng::Vec2& second, bool unused = false);
    void barrSpawn();
    void barrSpawn1();
    void barrSpawn2();
    void spawnUnit(int index);

    /// Map editing turns it off: touches are then reported to the owner.
    void setInGameMode(bool on) { _inGameMode = on; }
    bool isInGameMode() const { return _inGameMode; }
    void setNearPathFlag(bool on) { _nearPathFlag = on; }
    bool getNearPathFlag() const { return _nearPathFlag; }
    int getState() const { return _state; }
    int getHeroId() const { return _heroId; }
    /// The definition; tower 101 while the mount point is empty.
    sTowerdef* getTowerDef() const { return _pTowerDef; }
    int getTowerType() const;
    sTowerBuff* getBuff() { return &_buff; }
    DKtowerCcs* getCcs() const { return _pCcs.get(); }
    eng::Sprite* getRangeSpr() const { return _pRangeSpr.get(); }
    DKccsSpr* getRallySpr() const { return _pRallySpr.get(); }
    eng::Node* getBarParent() const { return _pBarParent; }
    eng::Vec2 getRallyPos() const { return _rallyPos; }
    const DKtarget& getTarget() const { return _target; }
    const DKtarget& getSoldier(int index) const { return _soldiers[index & 1]; }
    float getDisableTotal() const { return _disableTotal; }
    float getDisableLeft() const { return _disableLeft; }
    float getFireElapsed() const { return _fireElapsed; }
    float getHeroFireElapsed() const { return _heroFireElapsed; }
    int getHeroBulletId() const { return _heroBulletId; }
    int getRallySide() const { return _rallySide; }
    const sGPoint& getGridMin() const { return _gridMin; }
    const sGPoint& getGridMax() const { return _gridMax; }
    /// The tick scheduled now (or remembered while disabled), or nullptr.
    TickFn getTickSelector() const { return _onTimerSelector; }
    /// Mines laid and not yet gone.
    int getMineCount() const;

protected:
    DKtower();

    /// What every mount does with a touch before its own handling: nothing
    /// while a touch is under way; outside game mode only an empty mount
    /// reports. True when the touch ends here.
    bool touchEndsBeforePlay();

    using DKnodeTouch::init;

    /// Launch record of the hero's damage boost: kind 1 when above 1.0.
    sBulletBuf damageBuf() const;
    void dropGoneMines();
    void detonateMines();
    void deactivateMines();
    void scheduleTick(TickFn tick);
    void unscheduleTick();
    void clearHero();
    void openBuildMenu(sTowerdef* def);
    /// Between the map's coordinates and the build menu's (the overlay's).
    eng::Vec2 toOverlay(eng::Vec2 p) const;
    eng::Vec2 fromOverlay(eng::Vec2 p) const;
    /// "atk_rate" / `fireRateMul`; a missing buff (0) counts as none.
    float attackInterval(const sTowerdef* def) const;
    void rememberMine(DKbullet* mine);
    /// Removes every progress bar of `parent`.
    static void removeBars(eng::Node* parent);
    /// The unit layer, where the armature and soldiers live.
    static eng::Node* unitLayer();

    // Shared with the base camp, which reuses every one of them.
    sTowerdef* _pTowerDef = nullptr;    // game data, lives for the run
    eng::RefPtr<DKtowerCcs> _pCcs;      // a child of the unit layer, not of the tower
    // Children while the tower is in the scene; held, because leaving it
    // removes a touch node's children and the tower may come back.
    eng::RefPtr<eng::Sprite> _pRangeSpr;
    eng::RefPtr<DKccsSpr> _pRallySpr;
    eng::Vec2 _rallyPos;
    float _disableTotal = 0.0f;
    float _disableLeft = 0.0f;
    float _fireElapsed = 0.0f;
    int _state = kStateEmpty;
    DKtarget _target;
    std::array<DKtarget, 2> _soldiers;
    int _soldierCount = 2;
    int _rallySide = 0;
    bool _inGameMode = true;
    eng::Node* _pBarParent = nullptr;  // this tower or its armature (held by _pCcs)
    sGPoint _gridMin;
    sGPoint _gridMax;
    int _heroId = 0;
    sTowerBuff _buff;
    float _heroFireElapsed = 0.0f;
    int _heroBulletId = 0;
    bool _nearPathFlag = true;
    TickFn _onTimerSelector = nullptr;
    /// Held with the launch serial, so a bullet the pool handed to someone
    /// else after our mine went off is not taken for ours.
    std::vector<sBulletRef> _mines;
    sMinePoser _minePoser;
};
