#pragma once

namespace eng {
class Node;
}

/// The press "pop": optionally stops the node's actions, jumps to `startScale`
/// and eases back to 1.0 over `duration` seconds. Null nodes are ignored.
void dkPopScale(eng::Node* node, bool stopFirst, float duration, float startScale);

/// Stops the node's actions and makes it breathe between `scaleA` and `scaleB`
/// (0.4 s out, 0.1 s back) while turning 45 degrees every half second, forever.
void dkPulseRotate(eng::Node* node, float scaleA, float scaleB);
