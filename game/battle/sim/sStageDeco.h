#pragma once

namespace eng {
class Node;
}

/// The blocked passage of a stage: up to two blocking decorations, hidden
/// until the passage opens, and the two path nodes the opening links.
struct sStageDeco {
    void setNodeLinkData(int tagA, int tagB);
    /// Takes the first empty slot and sets the node's visibility; a third
    /// decoration is ignored and keeps its visibility.
    void setDeco(eng::Node* node, bool visible);
    /// Opens the passage: shows both decorations and links the two nodes both
    /// ways on the current map. False, with nothing changed, when there is no
    /// decoration or the passage is already open.
    bool show();
    /// Removes both decorations from their parents and forgets the passage.
    void release();

    /// Not owning: children of the stage picture or the unit layer. Valid
    /// until `release()`, which the battle calls before it drops decorations.
    eng::Node* decos[2] = {nullptr, nullptr};
    int linkA = 0;
    int linkB = 0;
};
