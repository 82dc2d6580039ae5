#include "game/menus/dkToast.h"

#include "engine/math/color.h"
#include "game/battle/ui/DKmsgPop.h"

DKmsgPop* dkCreateToast(const char* text, eng::Vec2 at, float fontSize)
{
    // Mode 0 with an automatic close has no catcher: nothing waits for a tap.
    return DKmsgPop::create(text ? text : "", at, sReport{}, 0, eng::Color4B{0, 0, 0, 0}, fontSize,
                            kToastSeconds, false);
}
