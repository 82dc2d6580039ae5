#include "game/battle/map/DKNode.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/node.h"

DKNode* DKNode::create()
{
    return eng::createAutoreleased(new DKNode, [](DKNode& n) { return n.init(); });
}

DKNode* DKNode::of(const eng::Node* child)
{
    eng::Ref* object = child ? child->getUserObject() : nullptr;
    // Searches ask this for every node they pass; with the class final, an
    // exact type test is as safe as a cast and much cheaper.
    return object && typeid(*object) == typeid(DKNode) ? static_cast<DKNode*>(object) : nullptr;
}

DKNode::~DKNode() = default;

bool DKNode::init()
{
    maxLinkLength = -0.1f;
    links.clear();
    dNodes.clear();
    return true;
}

bool DKNode::link(eng::Node* other, const eng::Node* self)
{
    if (!other || links.contains(other)) {
        return false;
    }
    links.append(other);
    if (self) {
        const float length = self->getPosition().distance(other->getPosition());
        if (length > maxLinkLength) {
            maxLinkLength = length;
        }
    }
    return true;
}

namespace {

std::size_t linkCount(const eng::Node* node)
{
    const DKNode* record = DKNode::of(node);
    return record ? record->getLinks().size() : 0;
}

}  // namespace

bool DKNode::isEndPoint() const
{
    if (links.size() < 2) {
        return true;
    }
    return std::any_of(links.begin(), links.end(),
                       [](const eng::RefPtr<eng::Node>& l) { return linkCount(l.get()) < 2; });
}

std::size_t DKNode::getLinkedNodeInRange(eng::Vec2 pos, float rangeSq,
                                         std::vector<eng::Node*>& out) const
{
    // Depth first, in link order, as a recursive walk would go; an explicit
    // stack keeps a long chain of nodes from exhausting the call stack.
    struct Frame {
        const DKNode* record;
        std::size_t next;
    };
    std::vector<Frame> stack{{this, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.record->links.size()) {
            stack.pop_back();
            continue;
        }
        eng::Node* node = top.record->links.at(top.next++);
        if (std::find(out.begin(), out.end(), node) != out.end()) {
            continue;
        }
        const DKNode* record = DKNode::of(node);
        // A long link of the node may pass near pos even when the node itself is far away.
        const float m = record ? record->maxLinkLength : 0.0f;
        if (pos.distanceSquared(node->getPosition()) < rangeSq + m * m) {
            out.push_back(node);
            if (record) {
                stack.push_back({record, 0});
            }
        }
    }
    return out.size();
}
