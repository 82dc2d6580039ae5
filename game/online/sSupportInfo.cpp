/*
 * Creates the shared record on first use and resets it in place, so references already held stay
 * valid.
 */
#include "game/online/sSupportInfo.h"

sSupportInfo& sSupportInfo::ref()
{
    static sSupportInfo info;
    return info;
}

void sSupportInfo::resetForTests() { ref() = sSupportInfo{}; }
