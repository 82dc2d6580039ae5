/*
 * Looks up one table of stages in both directions, with indexes counted from 1: index 6 gives map
 * 31, and map 31 gives index 6.
 */
#include "game/progress/dkStageOrder.h"

namespace {

// Areas open in the order 1, 3, 4, 2, 5.
constexpr int kOrder[kStageCount] = {11, 12, 13, 14, 15, 31, 32, 33, 34, 35, 41, 42, 43,
                                     44, 45, 21, 22, 23, 24, 25, 51, 52, 53, 54, 55};

}  // namespace

int dkStageMapIdAt(int index)
{
    return index >= 1 && index <= kStageCount ? kOrder[index - 1] : -1;
}

int dkStageIndexOf(int mapId)
{
    for (int i = 0; i < kStageCount; ++i) {
        if (kOrder[i] == mapId) {
            return i + 1;
        }
    }
    return -1;
}
