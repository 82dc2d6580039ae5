#pragma once

#include <string>
#include <string_view>

namespace eng {
class Widget;
}  // namespace eng

/// The Korean twin's name of a picture: "ui/x.png" gives "ui/x_kr.png".
/// A name without ".png" gets "_kr" at its end.
std::string dkKoreanPictureName(std::string_view path);

/// The picture the player's language shows for `path`. Pictures with words
/// painted into them have a Korean twin in the pack; a Korean player gets the
/// twin when the pack has it, everyone else (and a pack without it) `path`.
std::string dkLocalPicture(std::string_view path);

/// Swaps a layout button's or image's picture for its language twin, keeping
/// the size the layout gave it. Other widgets, and pictures without a twin,
/// are left as they are.
void dkLocalisePicture(eng::Widget* widget);
