/*
 * Checks a per-type slot that remembers the newest live instance, using two small structs that
 * claim their slot when constructed and release it when destroyed. The test works purely through
 * object lifetimes: the order in which objects are created and destroyed decides what get()
 * returns.
 */
#include "engine/core/current_instance.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Service {
    Service() { eng::CurrentInstance<Service>::claim(this); }
    ~Service() { eng::CurrentInstance<Service>::release(this); }
};

// A second kind keeps its own slot.
struct OtherService {
    OtherService() { eng::CurrentInstance<OtherService>::claim(this); }
    ~OtherService() { eng::CurrentInstance<OtherService>::release(this); }
};

TEST(CurrentInstanceTest, TheNewestLiveInstanceIsCurrentAndAnOlderOneDyingLeavesIt)
{
    EXPECT_EQ(eng::CurrentInstance<Service>::get(), nullptr);
    auto first = std::make_unique<Service>();
    EXPECT_EQ(eng::CurrentInstance<Service>::get(), first.get());
    {
        OtherService other;
        EXPECT_EQ(eng::CurrentInstance<OtherService>::get(), &other);
        EXPECT_EQ(eng::CurrentInstance<Service>::get(), first.get());
    }
    EXPECT_EQ(eng::CurrentInstance<OtherService>::get(), nullptr);

    // Claims the slot while first is still alive, so the release made later by first must be
    // ignored.
    auto second = std::make_unique<Service>();
    EXPECT_EQ(eng::CurrentInstance<Service>::get(), second.get());
    first.reset();  // not the current one: the newer one stays reachable
    EXPECT_EQ(eng::CurrentInstance<Service>::get(), second.get());
    second.reset();
    EXPECT_EQ(eng::CurrentInstance<Service>::get(), nullptr);
}

}  // namespace
