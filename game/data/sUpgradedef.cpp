/*
 * Sells and refunds tower upgrades against a star counter that lives outside the record. A
 * purchase passes the ownership, previous-level and price checks before counter and map change, so
 * a refused one costs nothing. Refunds start at the highest owned level, which keeps a group's
 * owned levels a gapless run from 1.
 */
#include "game/data/sUpgradedef.h"

#include <climits>
#include <cstdint>

namespace {

// Rows are groups and columns levels, both shifted by one: id 203 reads kCost[1][2], which is 6.
constexpr int kCost[4][5] = {
    {1, 2, 3, 5, 7},
    {3, 4, 6, 9, 12},
    {2, 3, 5, 7, 10},
    {4, 5, 7, 10, 14},
};

// Callers add in 64 bits, so INT_MAX + 5 arrives intact and is cut to INT_MAX.
int clampToInt(std::int64_t value)
{
    return static_cast<int>(value < 0 ? 0 : value > INT_MAX ? INT_MAX : value);
}

}  // namespace

void sUpgradedef::init(int* counter)
{
    points = counter;
    states.clear();
    for (int group = 1; group <= 4; ++group) {
        for (int level = 1; level <= 5; ++level) {
            states[group * 100 + level] = 0;
        }
    }
}

int sUpgradedef::getCost(int id)
{
    const int group = id / 100;
    const int level = id % 100;
    if (id < 100 || id > 499 || level < 1 || level > 5) {
        return 0;
    }
    return kCost[group - 1][level - 1];
}

int sUpgradedef::getUpgradeState(int id) { return states[id]; }

bool sUpgradedef::checkPrev(int id) { return id % 100 < 2 || getUpgradeState(id - 1) != 0; }

// Level 5 passes without a lookup, so asking about 105 adds no entry for 106.
bool sUpgradedef::checkNext(int id) { return !(id % 100 <= 4 && getUpgradeState(id + 1) != 0); }

int sUpgradedef::setUpgradeState(int id, bool buyOnly)
{
    if (getUpgradeState(id) != 0) {
        if (buyOnly || !checkNext(id)) {
            return kNotAllowed;
        }
        if (points) {
            *points = clampToInt(static_cast<std::int64_t>(*points) + getCost(id));
        }
        states[id] = 0;
        return kRefunded;
    }
    if (!checkPrev(id)) {
        return kNotAllowed;
    }
    // A null counter counts as a balance of 0, so an upgrade with a cost is refused.
    const std::int64_t left = static_cast<std::int64_t>(points ? *points : 0) - getCost(id);
    if (left < 0) {
        return kNotEnoughPoints;
    }
    if (points) {
        *points = static_cast<int>(left);
    }
    states[id] = 1;
    return kBought;
}

int sUpgradedef::resetUprade()
{
    std::int64_t sum = 0;
    for (int group = 1; group <= 4; ++group) {
        for (int level = 1; level <= 5; ++level) {
            const int id = group * 100 + level;
            if (getUpgradeState(id) != 0) {
                sum += getCost(id);
            }
            states[id] = 0;
        }
    }
    return clampToInt(sum);
}

int sUpgradedef::resetUpradePoint()
{
    const int sum = resetUprade();
    if (!points) {
        return sum;
    }
    *points = clampToInt(static_cast<std::int64_t>(*points) + sum);
    return *points;
}
