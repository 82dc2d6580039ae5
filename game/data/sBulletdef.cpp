/*
 * Derives bullet fields from others: the image name from the filename, and the critical and
 * speed-buff values from the packed atkTypeEx, so projType, atkType and atkTypeEx must be set
 * before setCriticalProp runs.
 */
#include "game/data/sBulletdef.h"

#include <string>

#include "game/data/dkTextField.h"

void sBulletdef::init(int rowNumber)
{
    *this = sBulletdef();
    id = rowNumber;
}

bool sBulletdef::setfilename(std::string_view text)
{
    const std::string name(text);  // the text may be this bullet's own filename
    const bool whole = dkCopyField(filename, name);
    dkCopyField(image, std::string(filename) + ".png");
    return whole;
}

bool sBulletdef::setCriticalProp()
{
    if (projType == kProjHoming || projType == kProjHomingDart) {
        // An atkTypeEx of 1525 gives a chance of 15 and a multiplier of 25 * 0.1 = 2.5.
        critChance = atkTypeEx / 100;
        critMul = static_cast<float>(atkTypeEx % 100) * 0.1f;
    } else {
        critChance = 0;
        critMul = 1.0f;
    }
    if (atkType != kAtkSpeedBuff) {
        return true;
    }
    // With 57 the buff lasts 5 seconds and the digit 7 gives 3; a digit of 2 gives -1 / -2 = 0.5.
    const int e = atkTypeEx % 100;
    buffParam = static_cast<float>(e / 10);
    const int d = e % 10;
    if (d > 4) {
        buffMul = static_cast<float>(d - 4);
    } else if (d != 4) {
        buffMul = -1.0f / static_cast<float>(d - 4);
    } else {
        buffMul = 1.0f;  // the digit 4 would divide by zero
        return false;
    }
    return true;
}
