#pragma once

/// The z-order of a window or pop opened over a screen or over another window
/// (the map menu in the title layer, sub-windows, message pops, the cartoon
/// viewer): above everything a screen draws itself.
inline constexpr int kPopupZOrder = 2114;
