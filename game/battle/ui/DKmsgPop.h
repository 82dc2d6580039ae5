#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/size.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/shell/sReport.h"

namespace eng {
class ImageView;
class Panel;
class Widget;
}  // namespace eng

/// A text bubble at a place. Mode −1: nothing catches touches; 0: an
/// invisible full-screen catcher closes the pop on a tap; 1: the catcher only
/// blocks touches. With an automatic close the pop shows for that long in
/// all and then closes (mode 0 then has no catcher). Closing reports once
/// with the pop as sender and removes the pop, unless `removeOnClose` was
/// cleared: then the closed pop stays (at scale 0) for its owner to remove.
class DKmsgPop : public eng::Node {
public:
    /// `backColour` fills the catcher; `autoClose` in seconds, ≤ 0 for none;
    /// `arialFont` picks "Arial" over the game's font. Autoreleased; nullptr
    /// when the node cannot be initialised.
    [[nodiscard]] static DKmsgPop* create(const char* text, eng::Vec2 position,
                                          const sReport& report, int mode, eng::Color4B backColour,
                                          float fontSize, float autoClose, bool arialFont);

    ~DKmsgPop() override;

    /// Shrinks the bubble over 0.2 s, waits 0.1 s, then closes; only once.
    virtual void closingAnim();

    bool init(const char* text, eng::Vec2 position, const sReport& report, int mode,
              eng::Color4B backColour, float fontSize, float autoClose, bool arialFont);

    void startAnim();
    void startAnimAuto(float seconds);
    void onStartAniEnd();
    void onCloingAniEnd();
    /// Reports with `sender`, then removes the pop from its parent.
    void doClose(eng::Ref* sender);
    /// The catcher's handler: a release closes the pop unless the mode is 1.
    void onBtn(eng::Ref* sender, int event);

    eng::Size getWindowSize() const;
    /// Moves the bubble left by half its width: its right edge lands on the
    /// position it was created at.
    void alignRight();
    /// Moves the bubble to lie inside `rect` (the pop's coordinates); when it
    /// is larger, the right and top edges win.
    void fixPositionInRect(const eng::Rect& rect);
    /// Adds `widget` to the bubble at its top centre, over everything.
    void addIconImage(eng::Widget* widget);

    void setRemoveOnClose(bool remove) { removeOnClose = remove; }
    bool isRemoveOnClose() const { return removeOnClose; }
    bool isClosing() const { return closing; }
    int getMode() const { return mode; }
    eng::ImageView* getWindow() const { return window; }
    /// nullptr in mode −1 and for mode 0 with an automatic close.
    eng::Panel* getCatcher() const { return catcher; }

protected:
    DKmsgPop();

    using eng::Node::init;

private:
    sReport report;
    eng::ImageView* window = nullptr;  // this pop's child
    eng::Panel* catcher = nullptr;     // this pop's child, or null
    bool closing = false;
    bool removeOnClose = true;
    std::int32_t mode = -1;
};
