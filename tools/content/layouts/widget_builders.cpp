/*
 * Builds widget descriptions as plain values, which the screen functions nest and finally wrap
 * into a layout file. Each builder starts from one helper that sets type, name, tag and position,
 * then fills in just the fields its kind of widget needs, so the rest keep the descriptor's
 * defaults. Richer builders call simpler ones and override the result, which makes the order of
 * assignments matter. No state is kept between calls, and a caller may still change any field
 * before adding the widget to its parent.
 */
#include "tools/content/layouts/widget_builders.h"

#include <utility>

#include "tools/content/layouts/ui_art.h"
#include "tools/content/layouts/ui_palette.h"

namespace content {

namespace {

// Builders without a tag parameter pass -1 here; a caller that needs a tag on such a widget sets
// it afterwards, as the item panel does for Image_item.
WidgetDesc named(eng::LayoutWidgetType type, std::string name, int tag, eng::Vec2 position)
{
    WidgetDesc w;
    w.type = type;
    w.name = std::move(name);
    w.tag = tag;
    w.position = position;
    return w;
}

// Widens the colour to four channels with alpha 255, so titles start fully opaque.
void setTitle(WidgetDesc& button, std::string title, float fontSize, eng::Color3B colour)
{
    button.text = std::move(title);
    button.font = art::kFont;
    button.fontSize = fontSize;
    button.textColor = {colour.r, colour.g, colour.b, 255};
}

}  // namespace

// The children keep their order in the vector, and the root gets no background of its own.
eng::LayoutFile makeScreen(std::vector<WidgetDesc> children)
{
    eng::LayoutFile file;
    file.designSize = kDesignSize;
    file.root.type = eng::LayoutWidgetType::Panel;
    file.root.size = kDesignSize;
    file.root.children = std::move(children);
    return file;
}

WidgetDesc holder(std::string name, int tag, eng::Vec2 position, eng::Size size, eng::Vec2 anchor)
{
    WidgetDesc w = named(eng::LayoutWidgetType::Widget, std::move(name), tag, position);
    w.size = size;
    w.anchor = anchor;
    return w;
}

WidgetDesc panel(std::string name, eng::Vec2 position, eng::Size size)
{
    WidgetDesc w = named(eng::LayoutWidgetType::Panel, std::move(name), -1, position);
    w.size = size;
    return w;
}

// The anchor stays as the panel has it, so `position` is a corner; a caller that wants it centred
// sets the anchor to 0.5, 0.5 afterwards, as the selection cursors do.
WidgetDesc colourPanel(std::string name, eng::Vec2 position, eng::Size size, eng::Color3B colour,
                       std::uint8_t opacity)
{
    WidgetDesc w = panel(std::move(name), position, size);
    w.backgroundColor = colour;
    w.backgroundOpacity = opacity;
    return w;
}

WidgetDesc image(std::string name, std::string_view picture, eng::Vec2 position)
{
    WidgetDesc w = named(eng::LayoutWidgetType::ImageView, std::move(name), -1, position);
    w.image = picture;
    return w;
}

WidgetDesc frame(std::string name, std::string_view picture, eng::Vec2 position, eng::Size size,
                 eng::Color3B tint)
{
    WidgetDesc w = image(std::move(name), picture, position);
    w.nineSlice = true;
    w.size = size;
    w.color = tint;
    return w;
}

WidgetDesc label(std::string name, std::string text, eng::Vec2 position, float fontSize,
                 eng::Color3B colour, eng::LayoutHAlign align)
{
    WidgetDesc w = named(eng::LayoutWidgetType::Text, std::move(name), -1, position);
    w.text = std::move(text);
    w.font = art::kFont;
    w.fontSize = fontSize;
    w.textColor = {colour.r, colour.g, colour.b, 255};
    w.hAlign = align;
    w.vAlign = eng::LayoutVAlign::Center;
    // The anchor follows the alignment so the text grows away from its fixed edge: a left-aligned
    // amount at x 104 still starts at 104 when it gains digits. Centred text keeps the default
    // anchor.
    if (align == eng::LayoutHAlign::Left) {
        w.anchor = eng::Vec2{0, 0.5f};
    } else if (align == eng::LayoutHAlign::Right) {
        w.anchor = eng::Vec2{1, 0.5f};
    }
    return w;
}

WidgetDesc fittedLabel(std::string name, std::string text, eng::Vec2 position, eng::Size size,
                       float fontSize, eng::Color3B colour)
{
    WidgetDesc w = label(std::move(name), std::move(text), position, fontSize, colour);
    // Without this the widget would take its size from the text and the box below would not hold.
    w.ignoreContentAdapt = false;
    w.size = size;
    return w;
}

WidgetDesc textArea(std::string name, std::string text, eng::Vec2 topLeft, eng::Size size,
                    float fontSize, eng::Color3B colour)
{
    WidgetDesc w =
        label(std::move(name), std::move(text), topLeft, fontSize, colour, eng::LayoutHAlign::Left);
    // Must come after the label call, which set the anchor to the middle of the left edge. With
    // the top-left anchor, an area at {34, 290} of size {412, 130} covers x 34 to 446 and y 160 to
    // 290.
    w.anchor = eng::Vec2{0, 1};
    w.vAlign = eng::LayoutVAlign::Top;
    w.ignoreContentAdapt = false;
    w.size = size;
    return w;
}

WidgetDesc bitmapLabel(std::string name, std::string_view font, std::string text,
                       eng::Vec2 position)
{
    WidgetDesc w = named(eng::LayoutWidgetType::TextBMFont, std::move(name), -1, position);
    w.font = font;
    w.text = std::move(text);
    return w;
}

WidgetDesc textButton(std::string name, int tag, std::string title, eng::Vec2 position,
                      eng::Size size, float fontSize)
{
    WidgetDesc w = named(eng::LayoutWidgetType::Button, std::move(name), tag, position);
    w.image = art::kTextBox;
    w.nineSlice = true;
    w.size = size;
    setTitle(w, std::move(title), fontSize, palette::kInk);
    return w;
}

WidgetDesc frameButton(std::string name, int tag, std::string title, eng::Vec2 position,
                       eng::Size size, float fontSize)
{
    WidgetDesc w = named(eng::LayoutWidgetType::Button, std::move(name), tag, position);
    w.image = art::kFrame;
    w.nineSlice = true;
    w.size = size;
    setTitle(w, std::move(title), fontSize, palette::kBone);
    return w;
}

// No size or title is set; a caller that wants text over the picture fills in text, font, size and
// colour itself.
WidgetDesc pictureButton(std::string name, int tag, std::string_view picture, eng::Vec2 position)
{
    WidgetDesc w = named(eng::LayoutWidgetType::Button, std::move(name), tag, position);
    w.image = picture;
    return w;
}

WidgetDesc captionButton(std::string name, int tag, std::string title, eng::Vec2 position,
                         eng::Size size, float fontSize, eng::Color3B colour)
{
    WidgetDesc w = named(eng::LayoutWidgetType::Button, std::move(name), tag, position);
    w.size = size;
    setTitle(w, std::move(title), fontSize, colour);
    return w;
}

WidgetDesc closeButton(eng::Vec2 position, std::string name)
{
    WidgetDesc w = pictureButton(std::move(name), kCloseTag, art::kNo, position);
    return w;
}

WidgetDesc rightCloseGroup()
{
    // The group has no size and sits on the right edge, so its children use negative x: -64 is x
    // 1302 on the 1366 wide design screen, and the button follows when the group is moved.
    WidgetDesc right = holder("group_right", -1, {kDesignSize.width, 0}, {}, {0, 0});
    add(right, closeButton({-64, 636}));
    return right;
}

WidgetDesc scrollView(std::string name, eng::Vec2 position, eng::Size size,
                      eng::LayoutScrollDirection direction)
{
    WidgetDesc w = named(eng::LayoutWidgetType::ScrollView, std::move(name), -1, position);
    w.size = size;
    w.direction = direction;
    w.scrollBar = false;
    return w;
}

WidgetDesc windowBody(std::string name, eng::Vec2 centre, eng::Size size)
{
    return frame(std::move(name), art::kFrame, centre, size);
}

// The child is taken by value, so changes to the caller's own copy after this call do not reach
// the parent; finish the child first or use the returned reference. That reference points into the
// parent's child list, and adding another child to the same parent can invalidate it.
WidgetDesc& add(WidgetDesc& parent, WidgetDesc child)
{
    parent.children.push_back(std::move(child));
    return parent.children.back();
}

}  // namespace content
