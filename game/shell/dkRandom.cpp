#include "game/shell/dkRandom.h"

#include "engine/platform/random48.h"

float dkRandomFloat()
{
    const long r = eng::Random48::next();
    return static_cast<float>((r & 0x7fff) / 32767.0 * 2.0 - 1.0);
}
