#pragma once

#include <string_view>

namespace eng {

struct LayoutFile;
struct LayoutWidgetDesc;
class Widget;

/// Builds widget trees from layout files (the JSON format of
/// engine/formats/layout_json.h, described in docs/formats.md).
class LayoutLoader {
public:
    /// The layout's root widget, whose content size is the design size; it
    /// sits at (0, 0) anchored at its bottom-left. A missing or unreadable
    /// file shows a message box naming it and gives an empty root of the
    /// window's size instead, so callers always get a root. Autoreleased.
    [[nodiscard]] static Widget* createFromFile(std::string_view path);
    /// The tree of an already parsed layout. Autoreleased; never nullptr.
    [[nodiscard]] static Widget* createFromLayout(const LayoutFile& layout);
    /// One widget and its subtree. Pictures or fonts that cannot be loaded
    /// leave that part empty. Autoreleased; never nullptr.
    [[nodiscard]] static Widget* createWidget(const LayoutWidgetDesc& desc);
};

}  // namespace eng
