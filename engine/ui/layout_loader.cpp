/*
 * Builds a widget tree from a layout file or from a layout already parsed. createFromFile reads
 * and parses the text and hands the result to createFromLayout, which builds the root through
 * createWidget. For each description createWidget gets the right kind of widget from createKind,
 * applies the settings common to all kinds, then calls itself for the children. If the file is
 * missing or unreadable, a message is shown and an empty panel is returned in place of the layout.
 */
#include "engine/ui/layout_loader.h"

#include <string>

#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/formats/layout_json.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"

namespace eng {

namespace {

// Left leaves the switch and shares the final return with values outside the enum. With no default
// label, a compiler can warn when a new enumerator is not handled.
TextHAlignment toHAlignment(LayoutHAlign align)
{
    switch (align) {
        case LayoutHAlign::Center:
            return TextHAlignment::Center;
        case LayoutHAlign::Right:
            return TextHAlignment::Right;
        case LayoutHAlign::Left:
            break;
    }
    return TextHAlignment::Left;
}

// Built like toHAlignment, with Top as the fallback.
TextVAlignment toVAlignment(LayoutVAlign align)
{
    switch (align) {
        case LayoutVAlign::Center:
            return TextVAlignment::Center;
        case LayoutVAlign::Bottom:
            return TextVAlignment::Bottom;
        case LayoutVAlign::Top:
            break;
    }
    return TextVAlignment::Top;
}

// Vertical is the fallback here, so an unknown value still gives a view that scrolls.
ScrollView::Direction toDirection(LayoutScrollDirection direction)
{
    switch (direction) {
        case LayoutScrollDirection::None:
            return ScrollView::Direction::None;
        case LayoutScrollDirection::Horizontal:
            return ScrollView::Direction::Horizontal;
        case LayoutScrollDirection::Both:
            return ScrollView::Direction::Both;
        case LayoutScrollDirection::Vertical:
            break;
    }
    return ScrollView::Direction::Vertical;
}

// Used for scroll views as well, which are passed as a Panel.
void applyPanel(Panel& panel, const LayoutWidgetDesc& desc)
{
    // Without a colour in the description the panel keeps the one it was created with, while the
    // opacity is set either way.
    if (desc.backgroundColor) {
        panel.setBackgroundColor(*desc.backgroundColor);
    }
    panel.setBackgroundColorOpacity(desc.backgroundOpacity);
    if (!desc.image.empty()) {
        panel.setBackgroundImageScale9Enabled(desc.nineSlice);
        panel.setBackgroundImageCapInsets(desc.capInsets);
        panel.setBackgroundImage(desc.image);
    }
    panel.setClippingEnabled(desc.clipping);
}

/// The kind's own widget with its kind-specific settings; size comes later.
Widget* createKind(const LayoutWidgetDesc& desc)
{
    switch (desc.type) {
        case LayoutWidgetType::Widget:
            return Widget::create();
        case LayoutWidgetType::Panel: {
            Panel* panel = Panel::create();
            applyPanel(*panel, desc);
            return panel;
        }
        case LayoutWidgetType::Button: {
            Button* button = Button::create();
            button->setScale9Enabled(desc.nineSlice);
            button->setCapInsets(desc.capInsets);
            button->loadTextureNormal(desc.image);
            // With neither text nor font the title is left alone, and the description's font size
            // and text colour have no effect.
            if (!desc.text.empty() || !desc.font.empty()) {
                button->setTitleFontName(desc.font);
                button->setTitleFontSize(desc.fontSize);
                // The title takes a colour without alpha, so the alpha of the description's text
                // colour is dropped.
                button->setTitleColor(
                    Color3B{desc.textColor.r, desc.textColor.g, desc.textColor.b});
                button->setTitleAlignment(TextHAlignment::Center);
                button->setTitleText(desc.text);
            }
            return button;
        }
        case LayoutWidgetType::Text: {
            Text* text = Text::create("", desc.font, desc.fontSize);
            text->setTextColor(desc.textColor);
            text->setTextHorizontalAlignment(toHAlignment(desc.hAlign));
            text->setTextVerticalAlignment(toVAlignment(desc.vAlign));
            text->ignoreContentAdaptWithSize(desc.ignoreContentAdapt);
            // The size is in place before the string is set. createWidget sets the same size again
            // later.
            if (!desc.ignoreContentAdapt && desc.size) {
                text->setContentSize(*desc.size);
            }
            text->setString(desc.text);
            return text;
        }
        case LayoutWidgetType::TextBMFont:
            return TextBMFont::create(desc.text, desc.font);
        case LayoutWidgetType::ImageView: {
            ImageView* image = ImageView::create();
            image->setScale9Enabled(desc.nineSlice);
            image->setCapInsets(desc.capInsets);
            // While the view has no size, this gives it the picture's own, which stays unless the
            // description has a size for createWidget to set.
            image->loadTexture(desc.image);
            return image;
        }
        case LayoutWidgetType::ScrollView: {
            ScrollView* view = ScrollView::create();
            applyPanel(*view, desc);
            // Overrides the clipping flag that applyPanel has just set, so a scroll view clips
            // even when its description says otherwise.
            view->setClippingEnabled(true);
            view->setDirection(toDirection(desc.direction));
            view->setScrollBarEnabled(desc.scrollBar);
            return view;
        }
        case LayoutWidgetType::Slider: {
            Slider* slider = Slider::create(desc.image, desc.progressImage, desc.ballImage);
            // The slider takes whole percents, and adding a half before the cast rounds instead of
            // cutting off: 49.6 becomes 50 and 49.4 becomes 49.
            slider->setPercent(static_cast<int>(desc.percent + 0.5f));
            return slider;
        }
        case LayoutWidgetType::CheckBox: {
            CheckBox* box = CheckBox::create(desc.image, desc.checkImage);
            box->setSelected(desc.selected);
            return box;
        }
        case LayoutWidgetType::LoadingBar: {
            LoadingBar* bar = LoadingBar::create();
            bar->setScale9Enabled(desc.nineSlice);
            bar->loadTexture(desc.image);
            bar->setDirection(desc.fillFromRight ? LoadingBar::Direction::Right
                                                 : LoadingBar::Direction::Left);
            bar->setPercent(desc.percent);
            return bar;
        }
        case LayoutWidgetType::TextField: {
            // Without a size the box starts at zero by zero, and createWidget then has none to
            // give it either.
            EditBox* box = EditBox::create(desc.size.value_or(Size{}), desc.image);
            box->setFontSize(desc.fontSize);
            box->setFontColor(Color3B{desc.textColor.r, desc.textColor.g, desc.textColor.b});
            box->setPlaceholder(desc.placeholder);
            // Set before the text so that the text is cut to fit: a limit of 5 turns "welcome"
            // into "welco".
            box->setMaxLength(desc.maxLength);
            box->setText(desc.text);
            return box;
        }
    }
    // Reached only for a type value outside the listed kinds. A plain widget still carries the
    // name, position and children, so the rest of the tree is built.
    return Widget::create();
}

}  // namespace

Widget* LayoutLoader::createWidget(const LayoutWidgetDesc& desc)
{
    Widget* widget = createKind(desc);
    widget->setName(desc.name);
    widget->setTag(desc.tag);
    widget->setIgnoreAnchorPointForPosition(desc.ignoreAnchor);
    // Without an anchor in the description, the kind's own default stays.
    if (desc.anchor) {
        widget->setAnchorPoint(*desc.anchor);
    }
    // For these two cases the description's size is ignored. A Text with the flag off does get it.
    const bool sizesItself = desc.type == LayoutWidgetType::TextBMFont ||
                             (desc.type == LayoutWidgetType::Text && desc.ignoreContentAdapt);
    if (desc.size && !sizesItself) {
        widget->setContentSize(*desc.size);
    }
    widget->setPosition(desc.position);
    widget->setScale(desc.scale.x, desc.scale.y);
    widget->setRotation(desc.rotation);
    widget->setLocalZOrder(desc.z);
    widget->setVisible(desc.visible);
    widget->setEnabled(desc.enabled);
    // An absent value differs from false: it keeps the kind's own setting, such as an edit box
    // turning touch on in its init.
    if (desc.touchEnabled) {
        widget->setTouchEnabled(*desc.touchEnabled);
    }
    widget->setColor(desc.color);
    widget->setOpacity(desc.opacity);

    // Goes depth first, so a child has its whole subtree before it is attached. The recursion is
    // as deep as the layout is nested.
    for (const LayoutWidgetDesc& childDesc : desc.children) {
        Widget* child = createWidget(childDesc);
        widget->addChild(child, childDesc.z, childDesc.tag);
    }
    // Must come after the size is set, because the view's own size is the fallback: a view of 400
    // by 300 without an inner size gets an inner container of 400 by 300. The cast relies on
    // createKind making a ScrollView for this type.
    if (desc.type == LayoutWidgetType::ScrollView) {
        auto* view = static_cast<ScrollView*>(widget);
        view->setInnerContainerSize(desc.innerSize.value_or(view->getContentSize()));
    }
    return widget;
}

Widget* LayoutLoader::createFromLayout(const LayoutFile& layout)
{
    Widget* root = createWidget(layout.root);
    // The root's own anchor, position and size from the file are replaced: its bottom-left corner
    // goes to the parent's origin and it takes the design size. Scale, rotation and the other
    // settings stay.
    root->setIgnoreAnchorPointForPosition(false);
    root->setAnchorPoint(Vec2{});
    root->setPosition(Vec2{});
    root->setContentSize(layout.designSize);
    return root;
}

Widget* LayoutLoader::createFromFile(std::string_view path)
{
    std::string problem;
    std::optional<std::string> text;
    // With no FileUtils the text stays unset, and the failure is reported as a file not found.
    if (const FileUtils* files = FileUtils::get()) {
        text = files->getStringFromFile(path);
    }
    if (!text) {
        problem = "Layout file not found: " + std::string(path);
    } else {
        LayoutParseResult parsed = parseLayoutJson(*text);
        // The parser's error text is used only when there is no layout.
        if (parsed.layout) {
            return createFromLayout(*parsed.layout);
        }
        problem = "Layout file unreadable: " + std::string(path) + " (" + parsed.error + ")";
    }
    showMessageBox(problem, "ERROR");
    Widget* root = Panel::create();
    if (const Director* director = Director::get()) {
        root->setContentSize(director->getVisibleSize());
    }
    return root;
}

}  // namespace eng
