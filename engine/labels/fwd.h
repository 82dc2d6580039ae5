/*
 * Forward-declares the label classes for headers that need no definitions.
 */
#pragma once

namespace eng {

class BitmapFont;
class BitmapFontLabel;
class FontCache;
class Label;

}  // namespace eng
