#pragma once

#include "engine/math/color.h"
#include "engine/scene/layer_color.h"
#include "game/shell/sReport.h"

namespace eng {
class Menu;
class Touch;
struct TouchEvent;
}  // namespace eng

/// The battle's pause screen: a dimmed layer that takes every touch, with
/// four text choices. Resume and the basic controls report at once with the
/// pressed item as sender; restart and leave ask first and, on yes, report
/// 0.1 s later with the window itself (tagged with the choice) as sender.
/// Every report is followed by the window removing itself.
class DKpause : public eng::LayerColor {
public:
    /// `colour` tints and dims the layer; `title` is the UI-text key of the
    /// panel's heading ("PAUSED" when empty).
    /// Autoreleased; nullptr when the layer cannot be initialised.
    [[nodiscard]] static DKpause* create(int resumeTag, eng::Color4B colour, const sReport& report,
                                         const char* title);

    ~DKpause() override;

    // eng::Node
    /// Escape resumes, as the resume item does, while the menu takes input.
    void onEnter() override;

    // eng::Layer
    /// The pause screen takes every touch.
    bool onTouchBegan(eng::Touch& touch, const eng::TouchEvent& event) override;

    /// Tag of the line under the panel that lists the desktop keys.
    static constexpr int kTagKeysHint = 21300;

    bool init(int resumeTag, eng::Color4B colour, const sReport& report, const char* title);
    /// Handler of the four menu items.
    void onBtn(eng::Ref* sender);
    /// The question box's report: yes reports the choice after 0.1 s, no
    /// gives the menu back.
    void doCloseConfirm(eng::Ref* box);
    void doClose();

    eng::Menu* getMenu() const { return menu; }
    /// Shows or hides the panel, its title, choices and key line (the
    /// question box stays as it is).
    void setPanelShown(bool shown);

protected:
    DKpause();

    using eng::LayerColor::init;

private:
    void onConfirmDelay(float dt);

    sReport report;
    eng::Menu* menu = nullptr;  // this window's child
    int resumeItemTag = 0;
};
