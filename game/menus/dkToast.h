#pragma once

#include "engine/math/vec2.h"

class DKmsgPop;

/// How long a toast shows, in seconds.
inline constexpr float kToastSeconds = 2.0f;

/// A short message that goes by itself: a transparent-backed pop at `at` (the
/// parent's coordinates) that closes after kToastSeconds and catches no
/// touch, so the tap after it reaches the button under it (close, BUY...).
/// Autoreleased, for the caller to add; nullptr when it cannot be made.
DKmsgPop* dkCreateToast(const char* text, eng::Vec2 at, float fontSize = 30);
