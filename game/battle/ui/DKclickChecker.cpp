/*
 * Judges a release against the press that setDown stored, by time and distance or by distance
 * alone.
 */
#include "game/battle/ui/DKclickChecker.h"

#include <cmath>

#include "game/shell/dkTime.h"

void DKclickChecker::setDown(eng::Vec2 downInView)
{
    _downTime = dkNowMs();
    _downPos = downInView;
}

bool DKclickChecker::CheckClick(eng::Vec2 upInView)
{
    // Unsigned difference, so a press just before the clock wraps still counts.
    if (dkNowMs() - _downTime > kMaxClickMs) {
        return false;
    }
    return CheckPushed(upInView);
}

bool DKclickChecker::CheckPushed(eng::Vec2 upInView)
{
    const bool still = std::fabs(upInView.x - _downPos.x) <= kMaxClickSlide &&
                       std::fabs(upInView.y - _downPos.y) <= kMaxClickSlide;
    _downTime = 0;
    _downPos = {};
    return still;
}
