/*
 * Runs a window built from a layout file. The loaded widget tree is walked once to translate
 * captions and to attach listeners chosen by each widget's description text; those listeners lead
 * to the onBtn, onSlider, onCheckBox and onScrollView handlers, which pass the event on to
 * onUiControl. Placement centres the layout and keeps the window's edges in the layout's own
 * coordinates, and it runs again whenever the view is resized. A close button or the escape key
 * leads through closeAnim to onClose, which reports to the owner once and removes the window. The
 * remaining methods build and adjust single widgets and scroll lists.
 */
#include "game/shell/DKccsUi.h"

#include <cmath>
#include <string_view>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/director/director.h"
#include "engine/keys/key_dispatcher.h"
#include "engine/labels/label.h"
#include "engine/scene/layer_color.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/DKgamedata.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkActions.h"
#include "game/shell/dkEscape.h"
#include "game/shell/dkImageView.h"
#include "game/shell/dkLocalPicture.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkText.h"

namespace {

constexpr std::string_view kGameFont = "NanumGothicExtraBold.ttf";
constexpr float kPressZoom = 0.05f;
// Free space kept before the first and after the last item of a filled list.
constexpr float kItemMargin = 22;

// A zero size when there is no director.
eng::Size windowSize()
{
    const eng::Director* director = eng::Director::get();
    return director ? director->getVisibleSize() : eng::Size{};
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

}  // namespace

DKccsUi::DKccsUi() = default;

DKccsUi::~DKccsUi() = default;

DKccsUi* DKccsUi::create(const char* layoutFile, eng::Vec2 position, const sReport& report)
{
    return eng::createAutoreleased(
        new DKccsUi, [&](DKccsUi& window) { return window.init(layoutFile, position, report); });
}

// The order matters: initPosition places both `root` and `overlay`, so they must exist by then,
// and onInit comes last so that it finds a mounted and placed layout.
bool DKccsUi::init(const char* layoutFile, eng::Vec2 position, const sReport& owner)
{
    if (!eng::Layer::init()) {
        return false;
    }
    animated = false;
    closing = false;
    report = owner;
    // The tag the owner will see on the window in its report, unless `result` is changed before
    // onClose runs.
    result = TAG_CLOSE;
    backLayer = nullptr;
    root = loadJson(layoutFile);
    addChild(root);
    overlay = eng::Node::create();
    addChild(overlay);
    placedAt = position;
    initPosition(position);
    onInit();
    return true;
}

void DKccsUi::onEnter()
{
    eng::Layer::onEnter();
    dkOnEscape(this, [this] { return onEscape(); });
}

// Returns false when no usable close button is showing, and true once one has been pressed.
bool DKccsUi::onEscape()
{
    eng::Widget* close = root ? findShownCloseButton(*root) : nullptr;
    // A window may hold a second layout of its own beside the root (the item
    // upgrades' panel), its close button in it; windows opened over this one
    // are layers, not widgets, and are not searched.
    for (eng::Node* child : getChildren()) {
        auto* layout = dynamic_cast<eng::Widget*>(child);
        if (close) {
            break;
        }
        if (layout && layout != root && layout->isVisible()) {
            close = findShownCloseButton(*layout);
        }
    }
    if (!close) {
        return false;
    }
    // Event 2 is the one onBtn treats as a finished press, so the key gives the same sound,
    // reports and closing as a touch on the button.
    onBtn(close, 2);
    return true;
}

// Searches depth first and returns the first match. A hidden widget rules out everything below it,
// whereas a close button that is merely disabled is passed over and its children are still
// searched. The widget passed in is not tested itself.
eng::Widget* DKccsUi::findShownCloseButton(eng::Widget& widget)
{
    for (eng::Node* child : widget.getChildren()) {
        auto* w = dynamic_cast<eng::Widget*>(child);
        if (!w || !w->isVisible()) {
            continue;
        }
        if (w->getTag() == TAG_CLOSE && w->isEnabled() && w->isTouchEnabled() &&
            contains(w->getDescription(), "Button")) {
            return w;
        }
        if (eng::Widget* found = findShownCloseButton(*w)) {
            return found;
        }
    }
    return nullptr;
}

void DKccsUi::onExit() { eng::Layer::onExit(); }

void DKccsUi::onViewResized(const eng::Size& oldSize, const eng::Size& newSize)
{
    // Not the layer's centring: the edge groups and the back layer are
    // pinned to the window, so the whole placement runs again.
    eng::Node::onViewResized(oldSize, newSize);
    setContentSize(newSize);
    if (!root) {
        return;
    }
    // Placement first: fitBackLayer uses the `leftOffset` computed here.
    initPosition(placedAt);
    fitBackLayer();
}

// The back layer is a child of `root`, so it is placed in root's coordinates, where `leftOffset`
// is the window's lower left corner.
void DKccsUi::fitBackLayer()
{
    if (backLayer && root) {
        backLayer->setContentSize(windowSize());
        backLayer->setPosition(leftOffset);
    }
}

// Claims every touch that reaches the layer, which is what lets setAlwaysSwallow keep touches from
// whatever lies below.
bool DKccsUi::onTouchBegan(eng::Touch&, const eng::TouchEvent&) { return true; }

eng::Widget* DKccsUi::loadJson(const char* layoutFile)
{
    eng::Widget* loaded = eng::LayoutLoader::createFromFile(layoutFile ? layoutFile : "");
    mountFn(loaded);
    return loaded;
}

// Handles the descendants of `widget` but not `widget` itself, so the layout's root gets no
// listener. A child that is not a widget ends its branch: nothing below it is translated or bound.
void DKccsUi::mountFn(eng::Widget* widget)
{
    if (!widget) {
        return;
    }
    for (eng::Node* child : widget->getChildren()) {
        auto* childWidget = dynamic_cast<eng::Widget*>(child);
        if (!childWidget) {
            continue;
        }
        translateCaption(childWidget);
        dkLocalisePicture(childWidget);
        chkAndFn(childWidget);
        if (childWidget->getChildrenCount() > 0) {
            mountFn(childWidget);
        }
    }
}

// The caption currently shown serves as the lookup key. Running this a second time on the same
// widget would look up the translated text instead of the English key.
void DKccsUi::translateCaption(eng::Widget* widget)
{
    // A layout writes its captions in English, as UI-text keys: every word a
    // window shows reads in the player's language, whether or not the
    // window's code sets it again. (Without game data, as in a bare layout,
    // the captions stay as written.)
    DKgamedata* data = DKgamedata::ifLoaded();
    if (!data) {
        return;
    }
    if (auto* text = dynamic_cast<eng::Text*>(widget)) {
        if (!text->getString().empty()) {
            text->setString(data->getUIText(text->getString().c_str()));
        }
    } else if (auto* button = dynamic_cast<eng::Button*>(widget)) {
        if (!button->getTitleText().empty()) {
            button->setTitleText(data->getUIText(button->getTitleText().c_str()));
        }
    }
}

// The first matching word in the description decides the kind, and the matching UICTRL_ value is
// returned even if the widget turns out to be of another class and gets no listener. 0 means that
// no kind matched. The listeners pass the engine's event type on as a plain number, which is what
// the handlers compare.
int DKccsUi::chkAndFn(eng::Widget* widget)
{
    if (!widget) {
        return 0;
    }
    const std::string_view kind = widget->getDescription();
    if (contains(kind, "Slider")) {
        if (auto* slider = dynamic_cast<eng::Slider*>(widget)) {
            slider->addEventListener([this](eng::Slider& sender, eng::Slider::EventType type) {
                onSlider(&sender, static_cast<int>(type));
            });
        }
        return UICTRL_SLIDER;
    }
    if (contains(kind, "CheckBox")) {
        if (auto* box = dynamic_cast<eng::CheckBox*>(widget)) {
            box->addEventListener([this](eng::CheckBox& sender, eng::CheckBox::EventType type) {
                onCheckBox(&sender, static_cast<int>(type));
            });
        }
        return UICTRL_CHECKBOX;
    }
    if (contains(kind, "Button") || contains(kind, "btn")) {
        // Bound for every widget described as a button, whatever its class; only a real Button
        // also gets the press zoom.
        bindTouch(widget, this, &DKccsUi::onBtn);
        if (auto* button = dynamic_cast<eng::Button*>(widget)) {
            button->setZoomScale(kPressZoom);
        }
        return UICTRL_BUTTON;
    }
    if (contains(kind, "ScrollView")) {
        if (auto* view = dynamic_cast<eng::ScrollView*>(widget)) {
            view->setScrollBarEnabled(false);
            view->addEventListener(
                [this](eng::ScrollView& sender, eng::ScrollView::EventType type) {
                    onScrollView(&sender, static_cast<int>(type));
                });
        }
        return UICTRL_SCROLLVIEW;
    }
    return 0;
}

// Example: a 960x640 window and an 800x600 layout give d = (160, 40). The root goes to (80, 20),
// `leftOffset` is (-80, -20) and `rightTop` is (880, 620), which are the window's lower left and
// upper right corners as seen from the root. `root` and `overlay` must not be null.
void DKccsUi::initPosition(eng::Vec2)
{
    const eng::Size window = windowSize();
    const eng::Size layout = root->getContentSize();
    const eng::Vec2 d{window.width - layout.width, window.height - layout.height};
    // Centred on both axes: the edge offsets below describe a root raised by
    // half the spare height, so the root is placed the same way (lowering it
    // instead would push a short layout off the bottom of a tall window).
    root->setPosition(eng::Vec2{d.x * 0.5f, d.y * 0.5f});
    overlay->setPosition(root->getPosition());
    leftOffset = eng::Vec2{d.x * -0.5f, d.y * -0.5f};
    rightTop = eng::Vec2{window.width - d.x * 0.5f, window.height - d.y * 0.5f};
    alignRightgrp(root);
    // Only the x position changes; the group keeps the height the layout gave it.
    if (eng::Node* left = root->getChildByName("group_left")) {
        left->setPositionX(leftOffset.x);
    }
}

void DKccsUi::onInit() {}

// Uses `rightTop`, so it gives a useful result only after initPosition has run.
void DKccsUi::alignRightgrp(eng::Widget* widget)
{
    if (!widget) {
        return;
    }
    if (eng::Node* right = widget->getChildByName("group_right")) {
        right->setPositionX(rightTop.x);
    }
}

// Slides the window down from above the screen in 0.2 seconds. Setting `animated` here also makes
// closeAnim slide it out again; a window that never called this closes at once.
void DKccsUi::startAnim()
{
    animated = true;
    setPosition(eng::Vec2{0, windowSize().height});
    runAction(eng::Sequence::create({
        eng::easeOut(eng::MoveTo::create(0.2f, eng::Vec2{0, 0}), 0.5f),
        eng::DelayTime::create(0.1f),
        eng::CallFunc::create([this] { onStartAnimEnd(); }),
    }));
    playUiEffect(kSndMenuPop1);
}

// The dimming waits until the window has arrived: the back layer hangs on the root and would
// otherwise be seen sliding in with it.
void DKccsUi::onStartAnimEnd() { fadeInBackLayer(0.15f); }

// The back layer goes first, so the dimming does not travel up with the window. `closing` makes
// further calls return during the 0.19 seconds of the way out; without it a second press would
// start another slide and play the sound again.
void DKccsUi::closeAnim()
{
    if (backLayer) {
        backLayer->removeFromParentAndCleanup(true);
        backLayer = nullptr;
    }
    if (!animated) {
        onClose();
        return;
    }
    if (closing) {
        return;
    }
    closing = true;
    playUiEffect(kSndMenuPop1);
    runAction(eng::Sequence::create({
        eng::MoveTo::create(0.14f, eng::Vec2{0, windowSize().height}),
        eng::DelayTime::create(0.05f),
        eng::CallFunc::create([this] { onCloseAnimEnd(); }),
    }));
}

void DKccsUi::onCloseAnimEnd() { onClose(); }

void DKccsUi::onClose()
{
    // The owner may free the window's tree inside the report; keep this
    // object alive until the removal below has run.
    eng::RefPtr<DKccsUi> self(this);
    // The owner receives the window as sender and can read the outcome from its tag, so this must
    // be set before the report.
    setTag(result);
    // Cleared before the call, so the report can never fire twice.
    const sReport owner = report;
    report.clear();
    owner.call(this);
    // Comes after the report, so the owner is called before this removes the window from its
    // parent.
    removeFromParentAndCleanup(true);
}

void DKccsUi::addBackLayer(std::uint8_t opacity)
{
    if (backLayer) {
        backLayer->removeFromParentAndCleanup(true);
    }
    backLayer = eng::LayerColor::create(eng::Color4B{0, 0, 0, 0});
    if (!backLayer) {
        return;
    }
    // The layer starts fully transparent and its tag stores the opacity to reach, 0 to 255, which
    // fadeInBackLayer reads back. Giving the layer another tag would change how dark it gets.
    backLayer->setTag(opacity);
    root->addChild(backLayer.get(), -1);
    // The whole window, not only the layout's box: what lies beside a
    // layout narrower than the window is dimmed too.
    fitBackLayer();
}

// A window shown without startAnim has to call this itself, or its back layer stays transparent.
void DKccsUi::fadeInBackLayer(float duration)
{
    if (backLayer) {
        backLayer->runAction(
            eng::FadeTo::create(duration, static_cast<std::uint8_t>(backLayer->getTag())));
    }
}

void DKccsUi::setAlwaysSwallow(bool on)
{
    if (on) {
        setTouchMode(TouchMode::OneByOne);
        setTouchEnabled(true);
    } else {
        setTouchEnabled(false);
    }
}

// The meaning of `event` depends on `type`: for buttons, check boxes and scroll views it is the
// event number, for sliders the current percent. Buttons click only on event 2, check boxes on
// every event.
void DKccsUi::onUiControl(int type, int event, eng::Widget*)
{
    if ((type == UICTRL_BUTTON && event == 2) || type == UICTRL_CHECKBOX) {
        playUiEffect(kSndClick);
    }
}

void DKccsUi::onBtn(eng::Ref* sender, int event)
{
    auto* button = dynamic_cast<eng::Widget*>(sender);
    // The dispatch may tear down this window's owner and with it the window
    // and the button: hold both, and stop once the window has been detached.
    eng::RefPtr<DKccsUi> self(this);
    eng::RefPtr<eng::Widget> hold(button);
    const eng::Node* parent = getParent();
    onUiControl(UICTRL_BUTTON, event, button);
    // A changed parent means that onUiControl led to the window's removal, so nothing more may be
    // done with it. Events other than 2 end here too, after onUiControl has seen them.
    if (event != 2 || !button || getParent() != parent) {
        return;
    }
    ActionBoingButton(button, 1.05f, 0.14f, true);
    if (button->getTag() != TAG_CLOSE) {
        return;
    }
    closeBtnReport.call(button);
    // Checked again because the report may have removed the window. A receiver can also keep the
    // window open by giving the button a tag other than TAG_CLOSE.
    if (getParent() == parent && button->getTag() == TAG_CLOSE) {
        closeAnim();
    }
}

// Forwards event 0 only, with the percent in place of the event number: a slider moved to 40
// arrives as onUiControl(UICTRL_SLIDER, 40, slider).
void DKccsUi::onSlider(eng::Ref* sender, int event)
{
    auto* slider = dynamic_cast<eng::Slider*>(sender);
    if (event == 0 && slider) {
        onUiControl(UICTRL_SLIDER, slider->getPercent(), slider);
    }
}

void DKccsUi::onCheckBox(eng::Ref* sender, int event)
{
    auto* box = dynamic_cast<eng::Widget*>(sender);
    // Held for the same reason as in onBtn: onUiControl may lead to the removal of the window and
    // the box, and the pop below runs only if the window is still in place.
    eng::RefPtr<DKccsUi> self(this);
    eng::RefPtr<eng::Widget> hold(box);
    const eng::Node* parent = getParent();
    onUiControl(UICTRL_CHECKBOX, event, box);
    if ((event == 0 || event == 1) && getParent() == parent) {
        dkPopScale(box, true, 0.14f, 1.2f);
    }
}

void DKccsUi::onScrollView(eng::Ref* sender, int event)
{
    onUiControl(UICTRL_SCROLLVIEW, event, dynamic_cast<eng::Widget*>(sender));
}

// The listener keeps `target` as a plain pointer without a reference, so the target must live as
// long as the widget can be touched, or be unbound first. Passing a null target or handler is the
// way to unbind.
void DKccsUi::bindTouch(eng::Widget* widget, eng::Ref* target, TouchHandler handler)
{
    if (!widget) {
        return;
    }
    if (!target || !handler) {
        widget->addTouchEventListener(nullptr);
        return;
    }
    widget->addTouchEventListener(
        [target, handler](eng::Widget& sender, eng::Widget::TouchEventType type) {
            (target->*handler)(&sender, static_cast<int>(type));
        });
}

// The button is not added to a parent; that is left to the caller. A null image is treated as an
// empty name.
eng::Button* DKccsUi::createUIButton(const char* image, eng::Vec2 position, eng::Vec2 anchor,
                                     eng::Ref* target, TouchHandler handler, bool nineSlice)
{
    eng::Button* button = eng::Button::create();
    if (!button) {
        return nullptr;
    }
    button->setTouchEnabled(true);
    button->setScale9Enabled(nineSlice);
    button->loadTextureNormal(dkLocalPicture(image ? image : ""));
    button->setPosition(position);
    button->setAnchorPoint(anchor);
    bindTouch(button, target, handler);
    return button;
}

eng::Button* DKccsUi::createUIButton(const char* text, eng::Vec2 position, eng::Ref* target,
                                     TouchHandler handler)
{
    eng::Button* button = createUIButton("ui/textbox_scale9.png", position, eng::Vec2{0.5f, 0.5f},
                                         target, handler, true);
    if (!button) {
        return nullptr;
    }
    button->setTitleFontName(kGameFont);
    button->setTitleFontSize(30);
    button->setTitleColor(eng::Color3B{30, 30, 30});
    // Comes after the font name and size, because the button is sized to its title and has to
    // measure the final look.
    setLabelBtnText(button, text, eng::Size{38, 20});
    return button;
}

void DKccsUi::setLabelBtnText(eng::Button* button, const char* text, eng::Size padding)
{
    if (!button) {
        return;
    }
    button->setTitleText(text ? text : "");
    button->sizeToTitle(padding);
}

eng::Text* DKccsUi::createLabel(const char* text, eng::Vec2 position, float fontSize,
                                bool ignoreContentAdapt, eng::Size contentSize,
                                eng::TextHAlignment hAlignment, eng::TextVAlignment vAlignment)
{
    return dkCreateText(text ? text : "", position, hAlignment, vAlignment, fontSize,
                        ignoreContentAdapt, contentSize);
}

eng::TextBMFont* DKccsUi::createBMFont(const char* fntFile, const char* text, eng::Color3B color,
                                       eng::Vec2 position)
{
    eng::TextBMFont* label = eng::TextBMFont::create();
    if (!label) {
        return nullptr;
    }
    label->setFntFile(fntFile ? fntFile : "");
    label->setString(text ? text : "");
    label->setPosition(position);
    label->setColor(color);
    return label;
}

eng::ImageView* DKccsUi::createImageView(const char* image, eng::Vec2 position, eng::Vec2 anchor,
                                         bool nineSlice)
{
    return dkCreateImageView(image ? image : "", position, anchor, nineSlice);
}

eng::Panel* DKccsUi::createPanel(eng::Color4B color, eng::Size size, bool clip, bool touch,
                                 eng::Vec2 position)
{
    eng::Panel* panel = eng::Panel::create();
    if (!panel) {
        return nullptr;
    }
    panel->setContentSize(size);
    panel->setBackgroundColor(eng::Color3B{color.r, color.g, color.b});
    // The alpha of `color` goes to the background's opacity only, not to the panel's own.
    panel->setBackgroundColorOpacity(color.a);
    panel->setPosition(position);
    panel->setClippingEnabled(clip);
    panel->setTouchEnabled(touch);
    return panel;
}

eng::ImageView* DKccsUi::createHelpTxt(const char* text, eng::Vec2 position, float fontSize)
{
    eng::ImageView* bubble =
        createImageView("ui/button64_scale9.png", position, eng::Vec2{0.5f, 0.5f}, true);
    if (!bubble) {
        return nullptr;
    }
    eng::Text* label = dkCreateText(text ? text : "", eng::Vec2{}, eng::TextHAlignment::Center,
                                    eng::TextVAlignment::Center, fontSize, true, eng::Size{});
    const eng::Size textSize = label ? label->getContentSize() : eng::Size{};
    // Leaves 12 units at the left and right and 8 above and below: a text of 100x20 gives a bubble
    // of 124x36 with the label centred at (62, 18). Without a label the bubble is 24x16.
    bubble->setContentSize(eng::Size{textSize.width + 24, textSize.height + 16});
    if (label) {
        label->setTextColor(eng::Color4B::Black);
        const eng::Size size = bubble->getContentSize();
        label->setPosition(eng::Vec2{size.width * 0.5f, size.height * 0.5f});
        bubble->addChild(label, 10);
    }
    return bubble;
}

// Jumps to the enlarged scale and eases back to the scale the node had at the call: 0.8 with
// factor 1.05 starts at 0.84 and ends at 0.8. `stopFirst` ends all actions of the node, not just
// an earlier boing.
void DKccsUi::ActionBoingButton(eng::Node* button, float factor, float duration, bool stopFirst)
{
    if (!button) {
        return;
    }
    if (stopFirst) {
        button->stopAllActions();
    }
    const float sx = button->getScaleX();
    const float sy = button->getScaleY();
    button->setScale(sx * factor, sy * factor);
    button->runAction(eng::easeIn(eng::ScaleTo::create(duration, sx, sy), 0.5f));
}

void DKccsUi::playUiEffect(int effect) { DKsndMgr::ref().playEffect(effect); }

// Scales the node to the wanted size. A negative width or height means "keep the proportions": a
// 200x100 node with (100, -1) gets scale 0.5 on both axes and shows as 100x50. A zero instead
// leaves that axis at scale 1.
void DKccsUi::DKsetScale(eng::Node* widget, float width, float height)
{
    if (!widget) {
        return;
    }
    const eng::Size size = widget->getContentSize();
    // A zero-sized node keeps scale 1 in that axis rather than dividing by zero.
    const float sx = width > 0 && size.width > 0 ? width / size.width : 1.0f;
    const float sy = height > 0 && size.height > 0 ? height / size.height : 1.0f;
    if (width < 0) {
        widget->setScale(sy);
    } else if (height < 0) {
        widget->setScale(sx);
    } else {
        widget->setScaleX(sx);
        widget->setScaleY(sy);
    }
}

// Refills the list with `count` clones of the template, from the left or from the top. Example: a
// vertical view 200 high, a template 50 high, gap 10 and 5 items give a step of 60 and an inner
// height of 5 * 60 + 44 = 344. The first item lies at y = 344 - 30 - 22 = 292 and the last at 52.
// A count of 0 or less just empties the list.
void DKccsUi::populateScrollViewItem(eng::ScrollView* view, eng::Widget* templ, int count,
                                     int firstTag, float gap, eng::Ref* target,
                                     TouchHandler handler)
{
    if (!view || !templ) {
        return;
    }
    const eng::Size t = templ->getContentSize();
    const eng::Size step{t.width + gap, t.height + gap};
    const bool horizontal = view->getDirection() == eng::ScrollView::Direction::Horizontal;
    const eng::Vec2 offset = horizontal ? eng::Vec2{step.width, 0} : eng::Vec2{0, -step.height};
    const float along = horizontal ? step.width : step.height;

    // Layouts keep the template inside the list it fills: hold it, or
    // emptying the list would free it before it is cloned.
    const eng::RefPtr<eng::Widget> holdTemplate(templ);
    view->getInnerContainer()->removeAllChildrenWithCleanup(true);
    const eng::Size viewSize = view->getContentSize();
    // Reset before measuring, so that a longer list shown earlier does not leave its size behind.
    view->setInnerContainerSize(eng::Size{viewSize.width + 2, viewSize.height + 2});
    eng::Size inner = view->getInnerContainerSize();
    const float needed = static_cast<float>(count < 0 ? 0 : count) * along + 2 * kItemMargin;

    eng::Vec2 first;
    if (horizontal) {
        if (needed > viewSize.width) {
            view->setInnerContainerSize(eng::Size{needed, inner.height});
            inner = view->getInnerContainerSize();
        }
        view->jumpToLeft();
        first = eng::Vec2{step.width * 0.5f + kItemMargin, inner.height * 0.5f};
    } else {
        if (needed > viewSize.height) {
            view->setInnerContainerSize(eng::Size{inner.width, needed});
        }
        view->jumpToTop();
        // The size is read back rather than taken from `needed`, since a short list keeps the
        // reset size and its items still have to hang from the top.
        inner = view->getInnerContainerSize();
        first = eng::Vec2{inner.width * 0.5f, inner.height - step.height * 0.5f - kItemMargin};
    }

    for (int i = 0; i < count; ++i) {
        eng::Widget* item = templ->clone();
        if (!item) {
            // A failed clone leaves its place empty; the later items keep their positions and
            // tags.
            continue;
        }
        item->setPosition(first + offset * static_cast<float>(i));
        item->setAnchorPoint(templ->getAnchorPoint());
        bindTouch(item, target, handler);
        // Consecutive tags let the handler work out the index as tag minus `firstTag`.
        item->setTag(firstTag + i);
        view->getInnerContainer()->addChild(item, item->getLocalZOrder(), firstTag + i);
    }
}

// Affects direct children of the inner container whose description contains "Button"; others keep
// their touch state.
void DKccsUi::enableItemInScrollView(eng::ScrollView* view, bool on)
{
    if (!view) {
        return;
    }
    for (eng::Node* child : view->getInnerContainer()->getChildren()) {
        auto* widget = dynamic_cast<eng::Widget*>(child);
        if (widget && contains(widget->getDescription(), "Button")) {
            widget->setTouchEnabled(on);
        }
    }
}

// Returns fractions with the sign of the container's position, not values up to 100: an inner
// width of 1000, a view width of 600 and a container at x = -100 give -100 / 400 = -0.25. An axis
// with nothing to scroll gives 0.
eng::Vec2 DKccsUi::getScrollPercent(eng::ScrollView* view)
{
    if (!view) {
        return {};
    }
    const eng::Size inner = view->getInnerContainerSize();
    const eng::Size size = view->getContentSize();
    const eng::Vec2 position = view->getInnerContainerPosition();
    const float spanX = inner.width - size.width;
    const float spanY = inner.height - size.height;
    return eng::Vec2{spanX > 0 ? position.x / spanX : 0.0f, spanY > 0 ? position.y / spanY : 0.0f};
}

// The item's position is measured against the inner container, so it should be a direct child of
// that container, as populateScrollViewItem makes it.
void DKccsUi::scrollToItemInScrollView(eng::ScrollView* view, eng::Widget* item)
{
    if (!view || !item) {
        return;
    }
    const eng::Size inner = view->getInnerContainerSize();
    // Items close to an end snap to that end. In a vertical list 1000 high, an item at y = 700
    // gives 30 and is left alone, y = 100 gives 90 and becomes 99, and y = 900 gives 10 and
    // becomes 0.1.
    const auto clampPercent = [](float p) {
        if (p > 85) {
            p = 99;
        }
        if (p < 15) {
            p = 0.1f;
        }
        return p;
    };
    if (view->getDirection() == eng::ScrollView::Direction::Horizontal) {
        // Lists that scroll sideways measure from the left end the same way.
        if (inner.width > 0) {
            view->jumpToPercentHorizontal(clampPercent(item->getPositionX() / inner.width * 100));
        }
        return;
    }
    if (inner.height > 0) {
        view->jumpToPercentVertical(
            clampPercent((inner.height - item->getPositionY()) / inner.height * 100));
    }
}

void DKccsUi::setLabelTextinSrollviewAndMatchScoll(eng::Text* label, eng::ScrollView* view,
                                                   const char* text)
{
    if (!label || !view) {
        return;
    }
    label->ignoreContentAdaptWithSize(true);
    if (eng::Label* renderer = label->getVirtualRenderer()) {
        // Keeps the wrapping width but frees the height, so the size read below covers the whole
        // text.
        renderer->setDimensions(renderer->getDimensions().width, 0);
    }
    label->setString(text ? text : "");
    const eng::Size rendered = label->getRendererSize();
    const eng::Size inner = view->getInnerContainerSize();
    // The inner area only grows here; a shorter text set later leaves size and position as they
    // are. Example: a text 490 high in an area 400 high makes the area 501 high and puts the label
    // at y = 500.
    if (rendered.height + 10 > inner.height) {
        view->setInnerContainerSize(eng::Size{inner.width, rendered.height + 11});
        label->setPositionY(rendered.height + 10);
        view->jumpToTop();
    }
}
