/*
 * Horizontal and vertical placement choices for text inside its content area.
 */
#pragma once

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

}  // namespace eng
