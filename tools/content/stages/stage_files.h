#pragma once

#include <string>

#include "tools/content/stages/stage_layout.h"

namespace content {

class TableText;

/// The stage map file of a layout: objects, then routes, then links (the
/// game resolves routes and links only after reading every object).
TableText stageMapText(const StageLayout& layout);
/// The decoration file of a layout, in the editor's top-down y.
TableText stageDecorationText(const StageLayout& layout);

/// "map<id>" and "map<id>_spr": the base names of the two archives.
std::string stageMapBase(int mapId);
std::string stageDecorationBase(int mapId);

}  // namespace content
