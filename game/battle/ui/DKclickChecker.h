#pragma once

#include <cstdint>

#include "engine/math/vec2.h"

/// Remembers where and when a press began, to tell a click (short and
/// still) from a hold or a slide. Places are view coordinates.
class DKclickChecker {
public:
    static constexpr std::uint32_t kMaxClickMs = 300;
    static constexpr float kMaxClickSlide = 12.0f;

    DKclickChecker() = default;
    virtual ~DKclickChecker() = default;
    DKclickChecker(const DKclickChecker&) = default;
    DKclickChecker& operator=(const DKclickChecker&) = default;

    /// Stores the press place and the wall-clock milliseconds.
    void setDown(eng::Vec2 downInView);
    /// False when more than 300 ms passed since the press (the clock may
    /// wrap); otherwise `CheckPushed`.
    bool CheckClick(eng::Vec2 upInView);
    /// True when the release lies within 12 units of the press on both axes.
    /// Forgets the press either way.
    bool CheckPushed(eng::Vec2 upInView);

private:
    std::uint32_t _downTime = 0;
    eng::Vec2 _downPos;
};
