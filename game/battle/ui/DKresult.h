#pragma once

#include <cstdint>

#include "engine/math/vec2.h"
#include "game/battle/ui/dkDefeatHint.h"
#include "game/progress/sClearInfo.h"
#include "game/shell/DKccsUi.h"

namespace eng {
class Widget;
}  // namespace eng

/// The end-of-battle window. A defeat shows the fail panel only. A victory
/// reveals, on the window's own actions and timers, the earned stars one by
/// one, then counts the Zcoin and zstar rewards up and shows the reward
/// item. Restart reports 21022 (then the base close reports once more);
/// closing reports 21023 and leaves the window for the battle to remove.
class DKresult : public DKccsUi {
public:
    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKresult* create(const char* layoutFile, eng::Vec2 position,
                                          const sReport& report);

    ~DKresult() override;

    // DKccsUi
    void onClose() override;
    void onUiControl(int type, int event, eng::Widget* widget) override;
    void onInit() override;

    // The order of these virtuals is the one derived windows were written against.
    /// Saves the profile and reports 21022.
    virtual void onRestart();

    /// Fills the window from the stage's result and starts the reveal.
    void setStageComplete(const sClearInfo& info);
    /// After a defeat: the wave reached ("WAVE 4/10") and a hint chosen by
    /// what happened (`dkDefeatHint`).
    void setDefeatStats(const sDefeatStats& stats);
    void showStarGrade();
    void showStar();
    void showRewardZcoin();
    void onTimerZcoinUp(float dt);
    void showRewardZstar();
    void onTimerZstarUp(float dt);
    void showRewardItem();
    /// Description `descId` in a note 120 units below the widget's centre.
    void showDesc(int descId, eng::Widget* widget);

    int getCounter() const { return counter; }

protected:
    DKresult();

private:
    DKccsUi* asWindow() { return this; }
    /// Lays out the reward row and creates the reward item's button.
    void layOutRewards();

    std::int32_t zstar = 0;
    std::int32_t zcoin = 0;
    std::int32_t stars = 0;
    std::int32_t itemId = 0;
    std::int32_t counter = 0;
    eng::Widget* clearPanel = nullptr;  // part of this window's layout
};
