/*
 * Counts references inside the object: the last release deletes it, while autorelease only queues
 * a release and leaves the count unchanged.
 */
#include "engine/core/ref.h"

#include <cassert>

#include "engine/core/autorelease_pool.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(m_refCount > 0);
    ++m_refCount;
}

void Ref::release()
{
    assert(m_refCount > 0);
    if (--m_refCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::add(this);
    return this;
}

}  // namespace eng
