/*
 * Resets a tower row before numbering it, as resetting zeroes id.
 */
#include "game/data/sTowerdef.h"

void sTowerdef::init(int rowNumber)
{
    *this = sTowerdef();
    id = rowNumber;
}
