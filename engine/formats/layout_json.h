#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/size.h"
#include "engine/math/vec2.h"

namespace eng {

/// Widget kinds a layout file may name in "type".
enum class LayoutWidgetType {
    Widget,
    Panel,
    Button,
    Text,
    TextBMFont,
    ImageView,
    ScrollView,
    Slider,
    CheckBox,
    LoadingBar,
    TextField,
};

enum class LayoutHAlign { Left, Center, Right };
enum class LayoutVAlign { Top, Center, Bottom };
enum class LayoutScrollDirection { None, Vertical, Horizontal, Both };

/// One widget of a layout file, as the file gives it. Optional fields left
/// empty take the kind's own default (for example panels anchor at their
/// bottom-left, other kinds at their centre).
struct LayoutWidgetDesc {
    LayoutWidgetType type = LayoutWidgetType::Widget;
    std::string name;
    int tag = -1;

    Vec2 position;  // in the parent's space, scene units, y up
    std::optional<Vec2> anchor;
    std::optional<Size> size;
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, clockwise
    int z = 0;
    bool visible = true;
    bool enabled = true;
    std::optional<bool> touchEnabled;
    bool ignoreAnchor = false;
    Color3B color = Color3B::White;
    std::uint8_t opacity = 255;

    // Pictures: image views, buttons, panels' backgrounds, sliders' bars,
    // check boxes' boxes, loading bars, edit boxes' backgrounds.
    std::string image;
    bool nineSlice = false;
    Rect capInsets;  // texels from the picture's top-left; zero: the middle third

    // Text: texts, button titles, bitmap texts, edit boxes.
    std::string text;
    std::string font;  // TTF asset or system font name; bitmap-font file for bitmap texts
    float fontSize = 20;
    Color4B textColor = Color4B::White;
    LayoutHAlign hAlign = LayoutHAlign::Left;
    LayoutVAlign vAlign = LayoutVAlign::Top;
    bool ignoreContentAdapt = true;

    // Panels and scroll views.
    std::optional<Color3B> backgroundColor;
    std::uint8_t backgroundOpacity = 255;
    bool clipping = false;
    LayoutScrollDirection direction = LayoutScrollDirection::Vertical;
    std::optional<Size> innerSize;
    bool scrollBar = true;

    // Sliders, check boxes, loading bars, edit boxes.
    float percent = 0;
    std::string progressImage;  // slider fill
    std::string ballImage;      // slider ball
    std::string checkImage;     // check box mark
    bool selected = false;
    bool fillFromRight = false;  // loading bar
    std::string placeholder;
    int maxLength = 0;  // 0: unlimited

    std::vector<LayoutWidgetDesc> children;
};

/// A whole layout file: the design size (the root's content size) and the root.
struct LayoutFile {
    int version = 1;
    Size designSize;
    LayoutWidgetDesc root;
};

/// Deepest widget nesting a file may have; deeper files are refused.
inline constexpr int kLayoutMaxDepth = 64;

/// The file's layout, or an error naming the field (for example
/// "root.children[2].tag: expected an integer").
struct LayoutParseResult {
    std::optional<LayoutFile> layout;
    std::string error;
};

[[nodiscard]] LayoutParseResult parseLayoutJson(std::string_view text);
/// Writes every field that differs from its default; parsing the result gives
/// the same layout back.
[[nodiscard]] std::string writeLayoutJson(const LayoutFile& layout);

[[nodiscard]] std::string_view layoutWidgetTypeName(LayoutWidgetType type);

}  // namespace eng
