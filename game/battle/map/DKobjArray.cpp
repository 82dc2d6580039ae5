/*
 * Keeps a list of retained nodes and compares entries by address; each search is linear from the
 * front, so membership tests cost more as a list grows.
 */
#include "game/battle/map/DKobjArray.h"

#include <algorithm>

bool DKobjArray::contains(const eng::Node* obj) const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [obj](const eng::RefPtr<eng::Node>& item) { return item.get() == obj; });
}

void DKobjArray::append(eng::Node* obj)
{
    if (obj) {
        m_items.emplace_back(obj);
    }
}

bool DKobjArray::appendUnique(eng::Node* obj)
{
    if (!obj || contains(obj)) {
        return false;
    }
    m_items.emplace_back(obj);
    return true;
}

bool DKobjArray::removeOne(const eng::Node* obj)
{
    const auto it =
        std::find_if(m_items.begin(), m_items.end(),
                     [obj](const eng::RefPtr<eng::Node>& item) { return item.get() == obj; });
    if (it == m_items.end()) {
        return false;
    }
    // Erasing drops this list's reference, so `obj` may be destroyed here if nothing else holds
    // it.
    m_items.erase(it);
    return true;
}
