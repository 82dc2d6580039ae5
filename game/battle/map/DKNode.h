#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "game/battle/map/DKobjArray.h"

/// What a map child knows about the path graph: the children it links to
/// (one-way, in the order the links were made), the units registered at it,
/// and its longest link. Attached to the child as its user object.
///
/// Both lists retain their entries, so two-way links form reference cycles
/// through the children; the map breaks them when it resets or dies.
class DKNode final : public eng::Ref {
public:
    /// Autoreleased; nullptr if init fails.
    [[nodiscard]] static DKNode* create();
    /// The graph record of a map child, or nullptr for a node that has none.
    [[nodiscard]] static DKNode* of(const eng::Node* child);

    ~DKNode() override;

    bool init();

    /// Links `self` (the child owning this record) to `other`. False for a
    /// null or already linked `other`; only this record changes.
    bool link(eng::Node* other, const eng::Node* self);
    /// Drops `other` from this record's links.
    void removeLink(const eng::Node* other) { links.removeOne(other); }
    void clearLinks() { links.clear(); }

    void add_dNode(eng::Node* obj) { dNodes.appendUnique(obj); }
    void del_dNode(const eng::Node* obj) { dNodes.removeOne(obj); }
    void clear_dNode() { dNodes.clear(); }

    /// True with fewer than two links, or when a linked node has fewer than two.
    bool isEndPoint() const;
    /// Depth-first walk over the links: appends every linked node not yet in
    /// `out` whose squared distance to `pos` is below `rangeSq` plus its own
    /// longest link squared, and walks on from it. Returns the size of `out`.
    std::size_t getLinkedNodeInRange(eng::Vec2 pos, float rangeSq,
                                     std::vector<eng::Node*>& out) const;

    const DKobjArray& getLinks() const { return links; }
    const DKobjArray& getDNodes() const { return dNodes; }
    /// -0.1 until the first link is made.
    float getMaxLinkLength() const { return maxLinkLength; }

private:
    DKNode() = default;

    DKobjArray links;
    DKobjArray dNodes;
    float maxLinkLength = -0.1f;
};
