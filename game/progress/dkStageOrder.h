#pragma once

/// The campaign's stages in the order they open: map ids (area * 10 +
/// location) at the indexes 1 to kStageCount.
inline constexpr int kStageCount = 25;

/// The map id at a progression index 1..kStageCount, or -1 outside.
int dkStageMapIdAt(int index);
/// The progression index of a map id, or -1 for a map that is not a stage.
int dkStageIndexOf(int mapId);
