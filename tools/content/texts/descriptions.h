#pragma once

#include <vector>

namespace content {

/// One entry of a description file in both languages. A text may hold line
/// feeds, but no empty line and no line starting with '#', a tab or '*'.
struct Description {
    int id;
    const char* en;
    const char* kr;
};

/// The 20 upgrade-tree entries (101-105 ... 401-405); the tree window needs
/// every one of them.
const std::vector<Description>& upgradeDescriptions();
/// Item descriptions that belong to no item row: the reward notes (91, 92)
/// and the shop categories (10, 11, 3, 24, 21).
const std::vector<Description>& extraItemDescriptions();
/// Tips 1000-1014 and tutorial steps 5001-5005.
const std::vector<Description>& tipDescriptions();

}  // namespace content
