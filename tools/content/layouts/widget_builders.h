#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formats/layout_json.h"

namespace content {

using WidgetDesc = eng::LayoutWidgetDesc;

/// Every screen is designed at this size; the window base centres it and pins
/// its edge groups on other screens. Controls of centred windows stay inside
/// x 171..1195, y 156..696, the part that stays visible from 1024 × 768 to
/// 1920 × 1080 once the base has placed the root.
inline constexpr eng::Size kDesignSize{1366, 768};
/// The tag of close buttons.
inline constexpr int kCloseTag = 65535;

/// A whole layout with the design size and a transparent root panel.
eng::LayoutFile makeScreen(std::vector<WidgetDesc> children);

/// A plain container; `anchor` also decides where code puts things "at the
/// anchor point".
WidgetDesc holder(std::string name, int tag, eng::Vec2 position, eng::Size size = {},
                  eng::Vec2 anchor = {0.5f, 0.5f});
/// A panel anchored at its bottom-left; a colour fills it.
WidgetDesc panel(std::string name, eng::Vec2 position, eng::Size size);
WidgetDesc colourPanel(std::string name, eng::Vec2 position, eng::Size size, eng::Color3B colour,
                       std::uint8_t opacity = 255);
/// A picture at its own size, centred on `position`.
WidgetDesc image(std::string name, std::string_view picture, eng::Vec2 position);
/// A nine-sliced picture stretched to `size`, centred on `position`.
WidgetDesc frame(std::string name, std::string_view picture, eng::Vec2 position, eng::Size size,
                 eng::Color3B tint = eng::Color3B::White);

/// A one-line text in the game font, sized to its text, centred on
/// `position` unless `align` says otherwise.
WidgetDesc label(std::string name, std::string text, eng::Vec2 position, float fontSize,
                 eng::Color3B colour = eng::Color3B::White,
                 eng::LayoutHAlign align = eng::LayoutHAlign::Center);
/// A text in a box of `size` centred on `position`, for a text code fills
/// in: it wraps at the box's width and is drawn smaller when it still does
/// not fit, so a long name or translation stays inside its plate.
WidgetDesc fittedLabel(std::string name, std::string text, eng::Vec2 position, eng::Size size,
                       float fontSize, eng::Color3B colour = eng::Color3B::White);
/// A text area of `size` whose top-left is `topLeft`, wrapped at its width.
WidgetDesc textArea(std::string name, std::string text, eng::Vec2 topLeft, eng::Size size,
                    float fontSize, eng::Color3B colour = eng::Color3B::White);
WidgetDesc bitmapLabel(std::string name, std::string_view font, std::string text,
                       eng::Vec2 position);

/// A button on a nine-sliced text box with a dark title.
WidgetDesc textButton(std::string name, int tag, std::string title, eng::Vec2 position,
                      eng::Size size, float fontSize = 28);
/// A button on a nine-sliced frame with a light title: the game's big
/// menu buttons.
WidgetDesc frameButton(std::string name, int tag, std::string title, eng::Vec2 position,
                       eng::Size size, float fontSize = 30);
/// A button showing a picture at its own size (or `size` when given).
WidgetDesc pictureButton(std::string name, int tag, std::string_view picture, eng::Vec2 position);
/// A title without a picture; `size` is the touch area.
WidgetDesc captionButton(std::string name, int tag, std::string title, eng::Vec2 position,
                         eng::Size size, float fontSize, eng::Color3B colour = eng::Color3B::White);
/// The round "X" close button.
WidgetDesc closeButton(eng::Vec2 position, std::string name = "Button_close");

/// "group_right" holding only the close button, near the screen's top-right
/// corner on every screen shape.
WidgetDesc rightCloseGroup();

WidgetDesc scrollView(std::string name, eng::Vec2 position, eng::Size size,
                      eng::LayoutScrollDirection direction);

/// A window body: a dark nine-sliced frame of `size` centred on `centre`, as
/// an image view named `name` so code can look it up and add to it.
WidgetDesc windowBody(std::string name, eng::Vec2 centre, eng::Size size);

/// Appends `child` to `parent` and returns the stored child.
WidgetDesc& add(WidgetDesc& parent, WidgetDesc child);

}  // namespace content
