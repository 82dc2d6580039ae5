#pragma once

#include <cstdint>
#include <string_view>

#include "engine/labels/text_alignment.h"
#include "engine/math/color.h"
#include "engine/math/size.h"
#include "engine/math/vec2.h"

namespace eng {
class BitmapFontLabel;
class Text;
}  // namespace eng

/// A UI text widget in "NanumGothicExtraBold.ttf" at `fontSize`. Sets, in
/// this order: the ignore-content-adapt flag, the content size, both
/// alignments, the text, the position. Autoreleased; nullptr when no font
/// can be opened.
eng::Text* dkCreateText(std::string_view text, const eng::Vec2& position,
                        eng::TextHAlignment hAlignment, eng::TextVAlignment vAlignment,
                        float fontSize, bool ignoreContentAdapt, const eng::Size& contentSize);

/// A bitmap-font label of `text`, left-aligned, without a maximum width.
/// Sets position, anchor, colour and scale in that order. Autoreleased;
/// nullptr when the font is missing or malformed.
eng::BitmapFontLabel* dkCreateBMLabel(std::string_view fntFile, std::string_view text,
                                      const eng::Vec2& position, const eng::Vec2& anchor,
                                      float scale, const eng::Color3B& color);
