#pragma once

#include <string>

namespace eng {
class Node;
}

namespace rotwatch {

/// The subtree as JSON, children in list order: for each node its class,
/// tag, name, position (parent space), visibility, the text of a label if it
/// is one, and "children". A node shown on screen (it and every ancestor
/// visible) also gets "rect": [x, y, w, h] of its content rectangle in
/// window pixels, origin at the top-left (as `--script` takes them).
std::string dumpSceneJson(const eng::Node& root);

/// Writes `dumpSceneJson(root)` to `path`; false when it cannot be written.
bool writeSceneDump(const eng::Node& root, const std::string& path);

}  // namespace rotwatch
