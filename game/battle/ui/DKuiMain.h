#pragma once

#include <string>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/shell/sReport.h"

namespace eng {
class Label;
class Menu;
class MenuItemLabel;
class MenuItemSprite;
}  // namespace eng

class DKbtn;
class DKbtnSpawn;
class DKmainUi;
struct sItemdef;

/// The battle HUD: the panel with hit points, gold, clock and wave counter,
/// the special-weapon buttons, the extra-weapon menu, the start-wave button
/// with its countdown, the pause button and the new-zombie notice.
///
/// Reports to the battle: `hudReport` with the pressed button as sender
/// (tags `TAG_START_WAVE`, `TAG_PAUSE`, `TAG_NEW_ZOMBIE`); `spWepReport`
/// with the released weapon button (tag = item id, drop point in screen
/// coordinates). The HUD sits beside the camera and takes the map node's
/// position, so screen points are converted into the map's coordinates.
class DKuiMain : public eng::Node {
public:
    static constexpr int kTagWepMenu = 20104;
    /// The game-speed button (1x / 2x), beside pause.
    static constexpr int kTagSpeed = 20105;

    /// Autoreleased; nullptr when the node cannot be initialised.
    [[nodiscard]] static DKuiMain* create(eng::Node* map, const sReport& hudReport,
                                          const sReport& spWepReport);

    ~DKuiMain() override;

    // eng::Node
    /// Takes the profile's gold report again (it is dropped on leaving).
    void onEnter() override;
    /// Drops the aim-marker armatures it loaded and its gold report.
    void onExit() override;
    /// Pins the corner groups to the new window's corners.
    void onViewResized(const eng::Size& oldSize, const eng::Size& newSize) override;

    bool init(eng::Node* map, const sReport& hudReport, const sReport& spWepReport);

    void setHp(float hp, bool flag);
    /// Takes `damage` off the base's current hit points and returns the new value.
    float subHp(float damage);
    void setTimerStr(unsigned ms);
    void setWave(const char* text);

    /// The profile's gold report.
    void onGoldChanged(eng::Ref* sender);
    void onMenuBtn(eng::Ref* sender);
    void onPowBtn(eng::Ref* sender);
    void onPowExBtn(eng::Ref* sender);
    void onNewZombieBtn(eng::Ref* sender);

    /// A menu-item button in the pause menu: `image` normal, the same image
    /// darkened when selected.
    eng::MenuItemSprite* addBtn1(const char* image, int tag, eng::Vec2 pos, eng::Ref* target,
                                 void (eng::Ref::*selector)(eng::Ref*));
    template <class T>
    eng::MenuItemSprite* addBtn1(const char* image, int tag, eng::Vec2 pos, T* target,
                                 void (T::*selector)(eng::Ref*))
    {
        return addBtn1(image, tag, pos, static_cast<eng::Ref*>(target),
                       static_cast<void (eng::Ref::*)(eng::Ref*)>(selector));
    }
    /// One special-weapon button reporting to `selector` of this HUD; nullptr
    /// when the button cannot be built.
    DKbtnSpawn* addSpWeponBtn(sItemdef* item, eng::Vec2 pos, void (DKuiMain::*selector)(eng::Ref*));

    /// Stands the HUD at the window's origin at a uniform `scale` (the size
    /// its pictures are drawn at) and pins its groups to the window's
    /// corners: the panel top-left, pause top-right, the weapons bottom-left,
    /// start bottom-right.
    void placeOnScreen(float scale);

    /// The pause button's press, as from a tap.
    void pressPause();
    /// Switches the battle between 1x and 2x and shows it on the button;
    /// the speed is kept for later battles.
    void toggleSpeed();
    /// The start button's press, as from a tap, when it shows; false when
    /// it does not.
    bool pressStartWave();

    void toggleWeaponEx();
    /// Cancels every touch in progress on the buttons (the battle has ended).
    void cancelBtnPow();
    /// Moves every running cool-down forward by `fraction` of its length.
    void coolTimeBonus(float fraction);
    /// The early-call bonus: "+gold" rising from the start button.
    void showEarlyBonus(int gold);
    void showStartWaveBtn(bool on);
    /// Starts the start button's countdown; when it ends the button reports
    /// as if pressed.
    void ReadyStartWave(float seconds);
    /// The countdown's progress in percent (0 when none runs).
    float getStartWaveProgress() const;
    void showNewZombieBtn(int unitId);
    void removeNewZombieBtn();
    /// Back to a stage's start.
    void restart();

    DKmainUi* getMainUi() const { return _pMainUi; }
    DKbtnSpawn* getStartBtn() const { return _pStartBtn; }
    DKbtnSpawn* getWepMenuBtn() const { return _pWepMenuBtn; }
    DKbtn* getNewZombieBtn() const { return _pNewZombieBtn; }
    const std::vector<DKbtnSpawn*>& getBtns() const { return _btns; }
    const std::vector<DKbtnSpawn*>& getExBtns() const { return _exBtns; }
    const std::vector<int>& getNewZombieIds() const { return _newZombieIds; }
    const std::vector<std::string>& getUiArmatures() const { return _uiArmatures; }
    eng::Vec2 getWepMenuPos() const { return _wepMenuPos; }

protected:
    DKuiMain() = default;

    using eng::Node::init;

private:
    void placeCorners();
    void addSpeedBtn();
    void onStartCountdownEnd();
    void releaseGoldReport();

    // Every node pointer below is a child of this HUD (buttons of the
    // extra menu too), so it lives as long as the HUD.
    DKmainUi* _pMainUi = nullptr;
    eng::Menu* _pMenu = nullptr;
    eng::MenuItemSprite* _pPauseBtn = nullptr;
    eng::MenuItemLabel* _pSpeedBtn = nullptr;  // an item of the HUD's menu
    eng::Label* _pSpeedLabel = nullptr;        // the speed button's label
    std::vector<DKbtnSpawn*> _rowBtns;  // the weapon row, left to right
    sReport _report;
    sReport _spWepReport;
    DKbtnSpawn* _pWepMenuBtn = nullptr;
    std::vector<DKbtnSpawn*> _btns;
    std::vector<DKbtnSpawn*> _exBtns;
    std::vector<std::string> _uiArmatures;
    std::vector<int> _newZombieIds;
    DKbtn* _pNewZombieBtn = nullptr;
    eng::Vec2 _wepMenuPos;
    DKbtnSpawn* _pStartBtn = nullptr;
};
