#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/DKtags.h"
#include "game/shell/sReport.h"

namespace eng {
class Button;
class Node;
class Widget;
}  // namespace eng

class DKmsgPop;

/// Pages through the fifteen battle tips, each a picture and a text, and
/// holds the switch that decides whether a tip opens when a battle starts
/// (the profile's next-tip index, -1 meaning off). Modal; closed by its close
/// button like every layout window. Paging stops at the first and last tip.
class DKtipWindow : public DKccsUi {
public:
    static constexpr int kTipCount = 15;
    static constexpr int kNextTag = 66066;
    static constexpr int kPrevTag = 66068;
    static constexpr int kSwitchTag = 66069;
    static constexpr int kTipPopTag = 231313;
    /// The switch's check box and the page number ("3/15").
    static constexpr int kCheckTag = 66070;
    static constexpr int kPageTag = 66071;

    /// What `showGameTip` opened.
    enum class GameTip { None, NewTower, Tutorial, Tip };

    /// `tipIndex` is brought into 0..14. Autoreleased; nullptr when the layer
    /// cannot be initialised.
    [[nodiscard]] static DKtipWindow* create(const char* layoutFile, eng::Vec2 position,
                                             const sReport& report, int tipIndex);

    /// The window a battle opens at its start, added to `parent` at z-order
    /// kWindowZOrder with tag TAG_TIP_WINDOW: the new-tower notice (no report, no pause) when
    /// `towerCaps` (the stage's level cap per tower tree) brings levels the
    /// profile has not used; otherwise the tutorial in a new profile's first
    /// battle; otherwise, when tips are on, the next tip, after which the
    /// profile's next-tip index moves on, 14 wrapping to 0. `pauseGame` runs
    /// just before the tutorial or tip window is added; `report` goes to them
    /// and fires when they close (sender tag TAG_TIP_WINDOW).
    static GameTip showGameTip(eng::Node& parent, const int towerCaps[4], const sReport& report,
                               const std::function<void()>& pauseGame);

    ~DKtipWindow() override;

    // DKccsUi
    void onUiControl(int type, int event, eng::Widget* widget) override;
    void onInit() override;
    using DKccsUi::init;

    bool init(const char* layoutFile, eng::Vec2 position, const sReport& report, int tipIndex);

    /// Shows tip `index` (brought into 0..14): its picture in the layout's
    /// holder (left empty when the picture is missing) and its text below.
    void loadTip(int index);

    int getTipIndex() const { return tipIndex; }
    /// Path of the picture on show; empty before the first.
    const std::string& getTipImage() const { return tipImage; }
    /// The text bubble on show, or nullptr.
    DKmsgPop* getTipPop() const { return tipPop; }
    eng::Button* getSwitch() const { return tipSwitch; }
    /// The page number of a tip: "1/15" for the first.
    static std::string pageText(int index);

    /// The tip a battle opens at its start must not hold the player up: a tap
    /// anywhere off its controls closes it, as the close button does.
    void setCloseOnAnyTap(bool on) { closeOnAnyTap = on; }
    bool isClosingOnAnyTap() const { return closeOnAnyTap; }
    // eng::Layer
    void onTouchEnded(eng::Touch& touch, const eng::TouchEvent& event) override;

protected:
    DKtipWindow();

private:
    void updateSwitchTitle();

    std::string tipImage;
    std::int32_t tipIndex = 0;
    bool closeOnAnyTap = false;
    DKmsgPop* tipPop = nullptr;        // child of the root until it closes itself
    eng::Button* tipSwitch = nullptr;  // child of the root
};
