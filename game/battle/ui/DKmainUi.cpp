#include "game/battle/ui/DKmainUi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/ref_ptr.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/widget.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/dkActions.h"

namespace {

constexpr int kSliderMusic = 8;
constexpr int kSliderEffects = 10;
// The least of the hit-point bar a standing camp shows, so a nearly lost camp still reads alive.
constexpr float kAliveSliverPercent = 1.0f;

// The amount bump of a changed figure: a quick grow and settle.
void bump(eng::Node* node)
{
    dkPopScale(node, true, 0.14f, 1.2f);
}

}  // namespace

DKmainUi* DKmainUi::create(const char* layout, eng::Vec2 pos, const sReport& report)
{
    return eng::createAutoreleased(new DKmainUi,
                                   [&](DKmainUi& o) { return o.init(layout, pos, report); });
}

DKmainUi::~DKmainUi() = default;

void DKmainUi::onUiControl(int type, int event, eng::Widget* widget)
{
    if (type == UICTRL_SLIDER && widget) {
        // A slider reports its percentage as the event.
        const float volume = static_cast<float>(event) * 0.01f;
        // A slider at 75 stores a volume of 0.75. The two volume sliders return here, so their
        // events do not reach DKccsUi; other controls do.
        if (widget->getTag() == kSliderMusic) {
            DKplayerdata::ref().setVolBgm(volume);
            return;
        }
        if (widget->getTag() == kSliderEffects) {
            DKplayerdata::ref().setVolEff(volume);
            return;
        }
    }
    DKccsUi::onUiControl(type, event, widget);
}

void DKmainUi::initPosition(eng::Vec2 position)
{
    eng::Widget* root = getRoot();
    if (!root) {
        return;
    }
    // The root hangs from its top-left corner, whatever the layout's height
    // and anchor.
    const eng::Size size = root->getContentSize();
    // A root that ignores its anchor is placed by its bottom-left corner, which equals an anchor
    // of (0, 0).
    const eng::Vec2 anchor = root->isIgnoreAnchorPointForPosition() ? eng::Vec2{0, 0}
                                                                     : root->getAnchorPoint();
    // For a corner at (100, 700), a size of 400 by 200 and a centred anchor, the root goes to
    // (300, 600): half the width right and half the height down.
    root->setPosition(eng::Vec2{position.x + anchor.x * size.width,
                                position.y - (1.0f - anchor.y) * size.height});
    if (eng::Node* over = getOverlay()) {
        over->setPosition(root->getPosition());
    }
}

void DKmainUi::onInit()
{
    eng::Widget* root = getRoot();
    if (!root) {
        return;
    }
    // The cast also gives null when a widget of that name has another type, so the setters treat
    // it like a missing one.
    _pHpBar = dynamic_cast<eng::LoadingBar*>(root->findChildByName("ProgressBar_hp"));
    _pTxtHp = dynamic_cast<eng::TextBMFont*>(root->findChildByName("txt_hp"));
    _pTxtGold = dynamic_cast<eng::TextBMFont*>(root->findChildByName("txt_gold"));
    _pTxtTime = dynamic_cast<eng::TextBMFont*>(root->findChildByName("txt_time"));
    _pTxtWave = dynamic_cast<eng::TextBMFont*>(root->findChildByName("txt_wave"));
    _pTxtInfo1 = root->findChildByName("txt_info1");
    _pIconGold = root->findChildByName("icon_gold");
    _pIconHp = root->findChildByName("icon_hp");
    if (_pTxtInfo1) {
        _pTxtInfo1->setVisible(false);
    }
}

void DKmainUi::setHp(float hp, bool)
{
    DKplayerdata& player = DKplayerdata::ref();
    const float stored = player.setBaseHp(hp, true);
    if (_pTxtHp) {
        // Rounded up: the camp still stands at 0.4, and a "0" there read as already lost.
        char text[32];
        std::snprintf(text, sizeof text, "%0.0f", std::ceil(static_cast<double>(stored)));
        _pTxtHp->setString(text);
    }
    if (_pHpBar) {
        const float max = player.baseHpMax;
        // Empty only when the camp is lost; while it stands a sliver stays, as the number does.
        float percent = max > 0.0f ? stored / max * 100.0f : 0.0f;
        if (stored > 0.0f) {
            percent = std::max(percent, kAliveSliverPercent);
        }
        _pHpBar->setPercent(percent);
    }
    bump(_pIconHp);
}

void DKmainUi::setGold(int gold)
{
    if (_pTxtGold) {
        char text[32];
        std::snprintf(text, sizeof text, "%i", gold);
        _pTxtGold->setString(text);
    }
    bump(_pTxtGold);
    bump(_pIconGold);
}

void DKmainUi::setTimer(unsigned ms)
{
    if (!_pTxtTime) {
        return;
    }
    const unsigned seconds = ms / 1000;
    // A steady colon: a blinking one made the clock read "2 37" half the time.
    char text[32];
    std::snprintf(text, sizeof text, "%i:%.2i", static_cast<int>(seconds / 60),
                  static_cast<int>(seconds % 60));
    _pTxtTime->setString(text);
}

void DKmainUi::setWave(const char* text)
{
    if (_pTxtWave) {
        _pTxtWave->setString(text ? text : "");
    }
}
