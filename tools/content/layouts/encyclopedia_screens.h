#pragma once

#include "engine/formats/layout_json.h"

namespace content {

/// "ui/rw_wiki_1.json": the four encyclopedia entries.
eng::LayoutFile encyclopediaMenuScreen();
/// "ui/rw_wiki_tower_1.json": every tower level, with its description on tap.
eng::LayoutFile encyclopediaTowerScreen();
/// "ui/rw_wiki_unit_1.json": a page of fifteen zombie slots.
eng::LayoutFile encyclopediaZombieScreen();
/// "ui/rw_unit_info_1.json": one unit's figure, stats and description.
eng::LayoutFile unitInfoScreen();
/// "ui/rw_wiki_toons_1.json": the seven cartoons.
eng::LayoutFile cartoonListScreen();

}  // namespace content
