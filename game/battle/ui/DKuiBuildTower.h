#pragma once

#include <vector>

#include "engine/math/vec2.h"
#include "engine/scene/layer.h"
#include "game/shell/sReport.h"

namespace eng {
class Node;
class Sprite;
class Touch;
struct TouchEvent;
}  // namespace eng

class DKbtn;
struct sTowerBuff;
struct sTowerdef;

/// The ring menu of a mount point or tower: buy, upgrade, sell, set a rally
/// point, place the hero. It charges the price of a purchase and pays the
/// resale value of a sale. Modal: it swallows every touch, and a tap outside
/// its buttons closes it.
///
/// It reports once through the tower's report, the menu as sender; the
/// tower reads `getSelected()` (a code of dkBuildMenuCodes.h: a tower id to
/// buy, sell, set rally point, place hero, rally point picked at
/// `getPickPos()`; 0 closed without a choice). Every code but `kBuildRally`
/// then removes the menu.
///
/// Positions: the tower position and the pick are in the overlay's
/// coordinates (the battle's overlay node, which the menu is added to).
class DKuiBuildTower : public eng::Layer {
public:
    static constexpr int kTagMenu = 21001;
    static constexpr int kTagPrice = 29101;
    static constexpr int kTagHelp = 29155;
    /// The padlock over a locked tower level.
    static constexpr int kTagLock = 29156;
    /// The pop saying what opens a tapped locked level, on the menu's parent.
    static constexpr int kTagLockedPop = 29157;
    static constexpr int kTagFrame = 101;

    /// `def` null for an empty mount point. `buff` is the tower's hero buff;
    /// it must outlive the menu (the tower closes its menu before it goes).
    /// The menu adds itself to the battle's overlay when there is one.
    [[nodiscard]] static DKuiBuildTower* create(sTowerdef* def, sTowerBuff* buff,
                                                eng::Vec2 towerPos, bool mountable,
                                                const sReport& report);

    ~DKuiBuildTower() override;

    bool init(sTowerdef* def, sTowerBuff* buff, eng::Vec2 towerPos, bool mountable,
              const sReport& report);

    // eng::Node
    /// Drops the profile's gold report if it still points here.
    void onExit() override;

    // eng::Layer
    bool onTouchBegan(eng::Touch& touch, const eng::TouchEvent& event) override;
    void onTouchEnded(eng::Touch& touch, const eng::TouchEvent& event) override;
    void onTouchCancelled(eng::Touch& touch, const eng::TouchEvent& event) override;

    /// The report of every button.
    void onBtn(eng::Ref* button);
    /// The profile's gold report while the menu is open.
    void onGoldChg(eng::Ref* sender);
    /// The price of `towerId` when the player can pay it, otherwise -1.
    int IshaveEnoughGold(int towerId);

    void showBuildBasicTower();
    void showTowerOption(int towerId);
    void addMenuButtons(std::vector<int>& codes, bool pair);
    DKbtn* addBtn(int code, eng::Vec2 pos);
    /// `start` rotated counter-clockwise by `angle` degrees.
    eng::Vec2 getBtnPos(float angle, eng::Vec2 start);

    void setRallyPoint();
    void backToRangeDefault();
    /// Refusal feedback at `pos` (menu coordinates).
    void showNoIcon(eng::Vec2 pos);
    /// Says what opens the locked level `btn` (it has a padlock) in a short
    /// pop beside the menu, which outlives it.
    void showLockedPop(DKbtn* btn);
    /// A short pop of the UI text `key` above `at` (menu coordinates), on the
    /// menu's parent (tag kTagLockedPop), replacing the last one.
    void showHintPop(const char* key, eng::Vec2 at);
    /// Closes the menu: touch off, gold report dropped, removed from its parent.
    void deactivate();

    int getSelected() const { return _selected; }
    /// The tower position; after a rally pick, the picked point.
    eng::Vec2 getPickPos() const { return _pickPos; }
    /// The base camp clears it: its rally search then skips route ends.
    void setNearPathFlag(bool on) { _nearPathFlag = on; }
    bool getNearPathFlag() const { return _nearPathFlag; }
    bool isRallyMode() const { return _rallyMode; }
    int getTowerId() const { return _towerId; }
    eng::Sprite* getRangeSpr() const { return _pRangeSpr; }
    eng::Node* getRing() const { return _pRing; }
    eng::Node* getBtnLayer() const { return _pBtnLayer; }
    eng::Sprite* getNoIcon() const { return _pNoIcon; }

protected:
    DKuiBuildTower() = default;

    using eng::Layer::init;

private:
    float rangeScale(const sTowerdef* def) const;
    float rangeAdd() const;
    void finish();
    void releaseGoldReport();

    // The node pointers are children of this menu (the button layer and the
    // no-icon until rally mode drops or makes them).
    eng::Sprite* _pRangeSpr = nullptr;
    eng::Node* _pRing = nullptr;
    int _towerId = 0;
    sTowerdef* _pTowerDef = nullptr;  // a game-data definition, lives for the run
    sTowerBuff* _pBuff = nullptr;     // the tower's, see create
    eng::Node* _pBtnLayer = nullptr;
    int _selected = 0;
    eng::Sprite* _pNoIcon = nullptr;
    bool _rallyMode = false;
    bool _nearPathFlag = true;
    bool _mountable = false;
    eng::Vec2 _pickPos;
    sReport _report;
};
