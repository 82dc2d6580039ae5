#pragma once

/// The z-order of a window or pop opened over a screen or over another window
/// (the map menu in the title layer, sub-windows, message pops, the cartoon
/// viewer): above everything a screen draws itself.
inline constexpr int kPopupZOrder = 2114;

/// The z-order of a window a screen opens over its own layers: the battle's
/// pause, result, tip, tutorial and unit windows and its pops, the map menu's
/// new-tower notice, the encyclopedia's unit window.
inline constexpr int kWindowZOrder = 150;
