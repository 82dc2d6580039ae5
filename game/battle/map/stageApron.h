#pragma once

namespace eng {
class Sprite;
}

/// Ground beyond the stage picture's edges. The camera's widest zoom shows
/// the whole stage, so a window of another shape sees past two of its
/// edges; there the picture goes on mirrored, shrunk, blurred, greyed and
/// darkened: out-of-focus ground that reads as out of bounds, never as more
/// stage to play and never as a black band. The copies are children of
/// `picture` (drawn under it) and move and scale with it. Adding them again
/// replaces the old ones.
void dkAddStageApron(eng::Sprite* picture);

/// Shows only the copies a window can see at the widest zoom: beside the
/// picture when `sides`, above and below it when `ends`.
void dkShowStageApron(eng::Sprite* picture, bool sides, bool ends);
