#include "engine/core/autorelease_pool.h"

#include <algorithm>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

namespace {

std::vector<Ref*>& pending()
{
    static std::vector<Ref*> objects;
    return objects;
}

}  // namespace

void AutoreleasePool::add(Ref* object)
{
    if (object) {
        pending().push_back(object);
    }
}

void AutoreleasePool::keepUntilDrained(Ref* object)
{
    if (object) {
        object->retain();
        object->autorelease();
    }
}

void AutoreleasePool::drain()
{
    // Releasing may destroy objects whose destructors autorelease others, so
    // swap the list out and repeat until nothing new arrives.
    std::vector<Ref*> batch;
    while (!pending().empty()) {
        batch.swap(pending());
        for (Ref* object : batch) {
            object->release();
        }
        batch.clear();
    }
}

std::size_t AutoreleasePool::pendingCount()
{
    return pending().size();
}

bool AutoreleasePool::contains(const Ref* object)
{
    const auto& objects = pending();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace eng
