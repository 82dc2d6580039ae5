#pragma once

#include <string>
#include <vector>

#include "tools/content/layouts/widget_builders.h"

namespace content {

/// The rows of tower levels shared by the upgrade tree and the tower
/// encyclopedia: one row per tower kind, a caption on the left whose text
/// is a UI-text key, and a button per level tagged with the level's id
/// (100 × kind + level) showing the build icon. Kind 3 is the barracks and
/// kind 4 the mine tower, as in the tables, so each caption sits beside its
/// own ids. Rows run down from `topY`, `rowStep` apart. The buttons show
/// `picturePrefix` + id + ".png": the tower levels' build icons by default;
/// the star-upgrade tree shows its perks' own pictures.
std::vector<WidgetDesc> towerTreeRows(float topY, float rowStep,
                                      const std::string& picturePrefix = "ui/menu_build_");

/// The x where the row captions start (left-aligned).
float towerTreeCaptionX();
/// The x of level `level` (1..5) in a tree row.
float towerTreeColumn(int level);

}  // namespace content
