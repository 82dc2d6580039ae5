#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"

/// An ordered list that retains what it holds: the container behind grid
/// cells, node links and registered units.
class DKobjArray {
public:
    using Items = std::vector<eng::RefPtr<eng::Node>>;

    bool contains(const eng::Node* obj) const;
    /// Appends even when `obj` is already present; null is ignored.
    void append(eng::Node* obj);
    /// Appends unless present; false when nothing was added.
    bool appendUnique(eng::Node* obj);
    /// Removes the first occurrence, keeping the order of the rest.
    bool removeOne(const eng::Node* obj);
    void clear() { m_items.clear(); }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    eng::Node* at(std::size_t i) const { return i < m_items.size() ? m_items[i].get() : nullptr; }
    Items::const_iterator begin() const { return m_items.begin(); }
    Items::const_iterator end() const { return m_items.end(); }

private:
    Items m_items;
};
