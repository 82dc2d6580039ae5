#pragma once

#include <cstdint>

#include "engine/core/ref_ptr.h"
#include "engine/labels/text_alignment.h"
#include "engine/math/color.h"
#include "engine/math/size.h"
#include "engine/math/vec2.h"
#include "engine/scene/layer.h"
#include "engine/scene/layer_color.h"
#include "game/shell/sReport.h"

namespace eng {
class Button;
class ImageView;
class Node;
class Panel;
class ScrollView;
class Text;
class TextBMFont;
class Widget;
}  // namespace eng

/// Control kinds passed to `DKccsUi::onUiControl`.
inline constexpr int UICTRL_BUTTON = 1;
inline constexpr int UICTRL_SLIDER = 2;
inline constexpr int UICTRL_CHECKBOX = 3;
inline constexpr int UICTRL_SCROLLVIEW = 4;

/// Base of every window whose content comes from a layout file.
///
/// `init` loads the layout, binds every button, slider, check box and scroll
/// view below the root to `onUiControl`, centres the layout on the window and
/// sticks its "group_left"/"group_right" children to the window's edges. The
/// window slides in with `startAnim()` and out with `closeAnim()`; when it has
/// closed it sets its tag to `result`, calls its report once with itself as
/// sender and removes itself from its parent.
///
/// A report may tear down the window's owner and with it the window: the
/// window never touches a widget or itself after a report that may have
/// destroyed it, and stops what it was doing when a report detached it.
class DKccsUi : public eng::Layer {
public:
    /// A widget touch handler: sender, then the event (0 began, 1 moved,
    /// 2 released inside, 3 cancelled or released outside).
    using TouchHandler = void (eng::Ref::*)(eng::Ref* sender, int event);

    /// Autoreleased; nullptr when the layer cannot be initialised.
    [[nodiscard]] static DKccsUi* create(const char* layoutFile, eng::Vec2 position,
                                         const sReport& report);

    ~DKccsUi() override;

    // eng::Node
    /// From here on Escape is the window's (`onEscape`, see dkEscape.h).
    void onEnter() override;
    void onExit() override;
    /// Places the layout again for the new window (`initPosition` with the
    /// position given to `init`) and stretches the back layer over it.
    /// Derived windows that place more against the window override it and
    /// call the base first.
    void onViewResized(const eng::Size& oldSize, const eng::Size& newSize) override;

    // eng::Layer
    /// Claims every touch that reaches the window (only while touch is on).
    bool onTouchBegan(eng::Touch& touch, const eng::TouchEvent& event) override;

    // The order of these virtuals is the one derived windows were written against.
    /// Sets the tag to `result`, reports once, removes the window from its parent.
    virtual void onClose();
    /// Slides in from above the window over 0.2 s, waits 0.1 s, then `onStartAnimEnd()`.
    virtual void startAnim();
    /// Fades the back layer in over 0.15 s.
    virtual void onStartAnimEnd();
    virtual void onCloseAnimEnd();
    /// The standard close: at once before `startAnim()`, otherwise a 0.19 s
    /// slide out; requests during the slide-out are ignored.
    virtual void closeAnim();
    /// Every bound control ends here. The base plays the click for a released
    /// button and for any check-box event.
    virtual void onUiControl(int type, int event, eng::Widget* widget);
    /// Centres the layout and places the edge groups; the position is unused here.
    virtual void initPosition(eng::Vec2 position);
    /// Called at the end of `init`; derived windows build their content here.
    virtual void onInit();
    /// False only when the layer cannot be initialised.
    virtual bool init(const char* layoutFile, eng::Vec2 position, const sReport& report);
    /// Escape while this is the top window: presses its close button (tag
    /// 65535) when it has one on show, as a tap would; false otherwise, so
    /// the key goes on below. Windows closed another way override it.
    virtual bool onEscape();

    /// Loads the layout (a missing one gives an empty root and a message) and binds it.
    eng::Widget* loadJson(const char* layoutFile);
    /// Binds every descendant of `widget`, depth first; not the widget itself.
    /// Each one's caption and picture are put in the player's language on the way.
    void mountFn(eng::Widget* widget);
    /// Binds one widget by its kind; returns the control type, 0 when unbound.
    int chkAndFn(eng::Widget* widget);
    /// A text's or a button's caption through the UI-text table.
    static void translateCaption(eng::Widget* widget);

    /// A black layer over the whole window behind the root's content, fading
    /// in to `opacity` (0..255).
    void addBackLayer(std::uint8_t opacity);
    void fadeInBackLayer(float duration);
    /// On: the window claims and swallows every touch (modal). Off: it takes none.
    void setAlwaysSwallow(bool on);
    /// Moves `widget`'s direct child "group_right" to the window's right edge.
    void alignRightgrp(eng::Widget* widget);

    void onBtn(eng::Ref* sender, int event);
    void onSlider(eng::Ref* sender, int event);
    void onCheckBox(eng::Ref* sender, int event);
    void onScrollView(eng::Ref* sender, int event);

    // Widgets in the game's style; they need no window.
    /// Touch-enabled, with `image` (its language twin when there is one, see
    /// dkLocalPicture.h) as its only picture, then placed and bound.
    static eng::Button* createUIButton(const char* image, eng::Vec2 position, eng::Vec2 anchor,
                                       eng::Ref* target, TouchHandler handler, bool nineSlice);
    template <class T>
    static eng::Button* createUIButton(const char* image, eng::Vec2 position, eng::Vec2 anchor,
                                       T* target, void (T::*handler)(eng::Ref*, int),
                                       bool nineSlice)
    {
        return createUIButton(image, position, anchor, static_cast<eng::Ref*>(target),
                              static_cast<TouchHandler>(handler), nineSlice);
    }
    /// A titled nine-slice button sized to its title plus 38 × 20.
    static eng::Button* createUIButton(const char* text, eng::Vec2 position, eng::Ref* target,
                                       TouchHandler handler);
    template <class T>
    static eng::Button* createUIButton(const char* text, eng::Vec2 position, T* target,
                                       void (T::*handler)(eng::Ref*, int))
    {
        return createUIButton(text, position, static_cast<eng::Ref*>(target),
                              static_cast<TouchHandler>(handler));
    }
    /// Registers (target, handler) as the widget's touch listener; a null
    /// target removes it. The target is not retained.
    static void bindTouch(eng::Widget* widget, eng::Ref* target, TouchHandler handler);
    template <class T>
    static void bindTouch(eng::Widget* widget, T* target, void (T::*handler)(eng::Ref*, int))
    {
        bindTouch(widget, static_cast<eng::Ref*>(target), static_cast<TouchHandler>(handler));
    }
    /// Sets the title, then sizes the button to the title plus `padding`.
    static void setLabelBtnText(eng::Button* button, const char* text, eng::Size padding);
    static eng::Text* createLabel(const char* text, eng::Vec2 position, float fontSize,
                                  bool ignoreContentAdapt, eng::Size contentSize,
                                  eng::TextHAlignment hAlignment, eng::TextVAlignment vAlignment);
    static eng::TextBMFont* createBMFont(const char* fntFile, const char* text, eng::Color3B color,
                                         eng::Vec2 position);
    static eng::ImageView* createImageView(const char* image, eng::Vec2 position, eng::Vec2 anchor,
                                           bool nineSlice);
    /// A panel of `size` filled with the colour's RGB at its alpha.
    static eng::Panel* createPanel(eng::Color4B color, eng::Size size, bool clip, bool touch,
                                   eng::Vec2 position);
    /// A centred black text in a nine-slice bubble 24 × 16 larger; returns the bubble.
    static eng::ImageView* createHelpTxt(const char* text, eng::Vec2 position, float fontSize);
    /// Scales the node's current scale by `factor` at once and eases back over `duration`.
    static void ActionBoingButton(eng::Node* button, float factor, float duration, bool stopFirst);
    /// A fixed UI effect of the sound manager: 0 the click, 5 the menu slide.
    static void playUiEffect(int effect);

    // Scroll-view and sizing helpers; they use no window state.
    /// Fits a node to a size: a negative width fits the height keeping the
    /// aspect, a negative height fits the width; 0 leaves that axis at 1.
    void DKsetScale(eng::Node* widget, float width, float height);
    /// Fills the view with `count` clones of `templ` tagged firstTag…, 22 of
    /// margin at each end and `gap` between items; their touches go to
    /// (target, handler) directly.
    void populateScrollViewItem(eng::ScrollView* view, eng::Widget* templ, int count, int firstTag,
                                float gap, eng::Ref* target, TouchHandler handler);
    template <class T>
    void populateScrollViewItem(eng::ScrollView* view, eng::Widget* templ, int count, int firstTag,
                                float gap, T* target, void (T::*handler)(eng::Ref*, int))
    {
        populateScrollViewItem(view, templ, count, firstTag, gap, static_cast<eng::Ref*>(target),
                               static_cast<TouchHandler>(handler));
    }
    void enableItemInScrollView(eng::ScrollView* view, bool on);
    /// Inner position over the scrollable length per axis; 0 in an axis that
    /// cannot scroll.
    eng::Vec2 getScrollPercent(eng::ScrollView* view);
    void scrollToItemInScrollView(eng::ScrollView* view, eng::Widget* item);
    void setLabelTextinSrollviewAndMatchScoll(eng::Text* label, eng::ScrollView* view,
                                              const char* text);

    bool isAnimated() const { return animated; }
    bool isClosing() const { return closing; }
    const sReport& getReport() const { return report; }
    void setReport(const sReport& value) { report = value; }
    const sReport& getCloseBtnReport() const { return closeBtnReport; }
    void setCloseBtnReport(const sReport& value) { closeBtnReport = value; }
    /// The window's left/bottom edge in the root's coordinates.
    eng::Vec2 getLeftOffset() const { return leftOffset; }
    /// The window's right/top edge in the root's coordinates.
    eng::Vec2 getRightTop() const { return rightTop; }
    int getResult() const { return result; }
    void setResult(int value) { result = value; }
    eng::LayerColor* getBackLayer() const { return backLayer.get(); }
    eng::Widget* getRoot() const { return root; }
    eng::Node* getOverlay() const { return overlay; }

protected:
    DKccsUi();

    using eng::Layer::init;

private:
    void fitBackLayer();
    static eng::Widget* findShownCloseButton(eng::Widget& widget);

    bool animated = false;
    eng::Vec2 placedAt;  // the position `init` was given
    sReport report;
    sReport closeBtnReport;
    bool closing = false;
    eng::Vec2 leftOffset;
    eng::Vec2 rightTop;
    std::int32_t result = 65535;
    // Held as well as being the root's child, so a root emptied by a derived
    // window cannot leave it dangling.
    eng::RefPtr<eng::LayerColor> backLayer;
    eng::Widget* root = nullptr;   // this window's child
    eng::Node* overlay = nullptr;  // this window's child
};
