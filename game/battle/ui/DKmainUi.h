#pragma once

#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

namespace eng {
class LoadingBar;
class TextBMFont;
class Widget;
}  // namespace eng

/// The HUD panel from its layout file: the base's hit points with their
/// bar, the gold, the wave clock and the wave counter. Its sliders tagged 8
/// and 10 set the music and effect volumes.
class DKmainUi : public DKccsUi {
public:
    /// Autoreleased; nullptr when the layer cannot be initialised. `pos` is
    /// where the panel's top-left corner goes, in the parent's coordinates.
    [[nodiscard]] static DKmainUi* create(const char* layout, eng::Vec2 pos, const sReport& report);

    ~DKmainUi() override;

    // DKccsUi
    void onUiControl(int type, int event, eng::Widget* widget) override;
    /// Puts the root's top-left corner at `position`.
    void initPosition(eng::Vec2 position) override;
    void onInit() override;

    /// Stores `hp` as the base's current hit points and shows it.
    void setHp(float hp, bool flag);
    void setGold(int gold);
    /// Minutes, a steady colon, two-digit seconds ("1:05").
    void setTimer(unsigned ms);
    void setWave(const char* text);

    eng::LoadingBar* getHpBar() const { return _pHpBar; }
    eng::TextBMFont* getHpText() const { return _pTxtHp; }
    eng::TextBMFont* getGoldText() const { return _pTxtGold; }
    eng::TextBMFont* getTimeText() const { return _pTxtTime; }
    eng::TextBMFont* getWaveText() const { return _pTxtWave; }

protected:
    DKmainUi() = default;

private:
    // Widgets of the loaded layout, looked up by name; null when the layout lacks them.
    eng::LoadingBar* _pHpBar = nullptr;
    eng::TextBMFont* _pTxtHp = nullptr;
    eng::TextBMFont* _pTxtGold = nullptr;
    eng::TextBMFont* _pTxtTime = nullptr;
    eng::TextBMFont* _pTxtWave = nullptr;
    eng::Widget* _pTxtInfo1 = nullptr;
    eng::Widget* _pIconGold = nullptr;
    eng::Widget* _pIconHp = nullptr;
};
