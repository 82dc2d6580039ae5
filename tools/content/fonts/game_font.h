#pragma once

#include <string>
#include <string_view>

#include <cairo.h>

namespace content {

/// The file the game's TTF is copied from: Debian's NanumGothicExtraBold
/// (fonts-nanum-extra), or DejaVu Sans Bold when that package is missing.
/// Empty when neither is installed.
const std::string& gameFontSource();

/// The game font as a cairo font face, loaded once; nullptr without a font
/// file. Pictures with text draw it with this face, so captions look like
/// the game's own labels.
cairo_font_face_t* gameFontFace();

enum class TextAlign { Left, Center, Right };

/// Draws `text` (UTF-8, one line) with the game font at `size` pixels, its
/// baseline at `y`, in the current source colour; a dark outline of
/// `outline` pixels keeps it readable on any background.
void drawCaption(cairo_t* cr, std::string_view text, double size, double x, double y,
                 TextAlign align, double outline = 0);

/// Width in pixels of `text` at `size`.
double captionWidth(cairo_t* cr, std::string_view text, double size);

}  // namespace content
