/*
 * Splits stored clear data into digits and ranks the hardest win: 203 means Normal 3 and Hard 2,
 * so its grade is 32.
 */
#include "game/progress/sClearDatFunc.h"

sClearDatFunc::sClearDatFunc(int clearData)
{
    if (clearData < 0) {
        return;
    }
    stars[0] = clearData % 10;
    stars[1] = clearData / 10 % 10;
    stars[2] = clearData / 100 % 10;
}

int sClearDatFunc::getMostDifficultyGrade() const
{
    if (stars[kHard] > 0) {
        return stars[kHard] + 30;
    }
    if (stars[kNormal] > 0) {
        return stars[kNormal] + 20;
    }
    if (stars[kEasy] > 0) {
        return stars[kEasy] + 10;
    }
    return 0;
}
