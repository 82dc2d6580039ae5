/*
 * Calls a stored member function on its target when both are set.
 */
#include "game/shell/sReport.h"

void sReport::call(eng::Ref* sender) const
{
    if (target && handler) {
        (target->*handler)(sender);
    }
}

void sReportN::call() const
{
    if (target && handler) {
        (target->*handler)();
    }
}
