#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/scene/layer_color.h"
#include "game/shell/sReport.h"

namespace eng {
class Button;
class ImageView;
class Text;
class Touch;
struct TouchEvent;
}  // namespace eng

/// A yes/no question over a dimmed, modal screen. Pressing a button freezes
/// both, stores the button's tag (100 yes, 101 no) in `result`, and after the
/// closing animation (0.7 s) reports once with the box as sender and removes
/// the box. The box's own tag, set by its creator, says which question it was.
class DKmsgBox : public eng::LayerColor {
public:
    static constexpr int kYes = 100;
    static constexpr int kNo = 101;

    /// Dimmed to opacity 140. `title` is accepted and not shown. Style 2 and 3
    /// double the height kept for the text. Autoreleased; nullptr when the
    /// layer cannot be initialised.
    [[nodiscard]] static DKmsgBox* create(const char* text, const char* title, int tag, int style,
                                          const sReport& report);

    ~DKmsgBox() override;

    // eng::Layer
    /// Swallows every touch while the box is shown.
    bool onTouchBegan(eng::Touch& touch, const eng::TouchEvent& event) override;

    // The order of these virtuals is the one derived boxes were written against.
    /// Reports with `sender`, then removes the box from its parent.
    virtual void doClose(eng::Ref* sender);
    /// Starts the closing animation.
    virtual void onBtnClicked();
    /// A 0.3 s wait, a 0.3 s shrink, a 0.1 s wait, then `doClose`.
    virtual void closingAnim();

    bool init(const char* text, const char* title, int tag, int style, const sReport& report,
              std::uint8_t opacity);

    /// Handler of both buttons; acts on a release inside.
    void onBtn(eng::Ref* sender, int event);
    /// Touchable and white, or untouchable and grey.
    void enableAllBtn(bool on);
    void startAnim();
    void onStartAniEnd();
    void onCloingAniEnd();

    int getResult() const { return result; }
    bool isStarted() const { return started; }
    const sReport& getReport() const { return report; }
    eng::ImageView* getFrame() const { return frame; }
    eng::Text* getLabel() const { return label; }
    /// Yes, then no.
    const std::vector<eng::Button*>& getButtons() const { return buttons; }

protected:
    DKmsgBox();

    using eng::LayerColor::init;

private:
    sReport report;
    eng::ImageView* frame = nullptr;    // this box's child
    std::vector<eng::Button*> buttons;  // children of the frame
    eng::Text* label = nullptr;         // a child of the frame, or null without a font
    std::int32_t result = 0;
    bool started = false;
};
