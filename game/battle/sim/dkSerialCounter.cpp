/*
 * Counts through the non-negative ints, one serial per call.
 */
#include "game/battle/sim/dkSerialCounter.h"

#include <climits>

int dkSerialCounter::next()
{
    const int serial = m_next;
    // Compared before adding, since signed overflow is undefined.
    m_next = m_next == INT_MAX ? 0 : m_next + 1;
    return serial;
}

void dkSerialCounter::setNextForTests(int serial)
{
    m_next = serial < 0 ? 0 : serial;
}
