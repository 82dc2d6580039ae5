#pragma once

#include "tools/content/layouts/widget_builders.h"

namespace content {

/// The template item button the item lists clone: icon holder, name, price
/// with its currency holder, and owned quantity. `size` is the button's.
WidgetDesc itemButtonTemplate(eng::Vec2 position, eng::Size size);
/// The same children laid out as an upright card, for the shop's tray.
WidgetDesc itemCardTemplate(eng::Vec2 position, eng::Size size);
/// The list panel "Image_listback" (anchored at its bottom-left, since code
/// places it by its left edge) with the vertical "ScrollView_list" holding
/// the template, "Label_list_title" and the exit button "btn_exit". With
/// `withDescription` the lower part holds "ScrollView_desc"/"Label_desc".
WidgetDesc itemListPanel(eng::Vec2 position, bool withDescription);

}  // namespace content
