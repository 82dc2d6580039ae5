/*
 * Checks when objects given to the autorelease pool are destroyed, by counting destructor runs in
 * the fixture's deaths. The pool is reached through static calls and carries over from one test to
 * the next, so each test has to leave it empty.
 */
#include "engine/core/autorelease_pool.h"

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"

namespace {

/// Counts its destructions into a caller's counter; may autorelease a
/// successor from its destructor, as a node releasing its children does.
class Probe : public eng::Ref {
public:
    explicit Probe(int& deaths, Probe* successor = nullptr)
        : m_deaths(deaths), m_successor(successor)
    {
    }
    ~Probe() override
    {
        ++m_deaths;
        if (m_successor) {
            m_successor->autorelease();
        }
    }

private:
    int& m_deaths;
    Probe* m_successor;
};

class AutoreleasePoolTest : public ::testing::Test {
protected:
    // Runs while deaths still exists: a leftover probe writes to it when destroyed.
    void TearDown() override { eng::AutoreleasePool::drain(); }

    int deaths = 0;
};

TEST_F(AutoreleasePoolTest, AnAutoreleasedObjectLivesUntilTheDrain)
{
    auto* probe = new Probe(deaths);
    probe->autorelease();
    EXPECT_TRUE(eng::AutoreleasePool::contains(probe));
    EXPECT_EQ(deaths, 0);
    eng::AutoreleasePool::drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(eng::AutoreleasePool::pendingCount(), 0u);
}

TEST_F(AutoreleasePoolTest, ObjectsAutoreleasedWhileDrainingAreReleasedInTheSameDrain)
{
    // Not in the pool yet: the first probe's destructor adds it in the middle of the drain, which
    // therefore has to go on past the objects it started with.
    auto* second = new Probe(deaths);
    (new Probe(deaths, second))->autorelease();
    eng::AutoreleasePool::drain();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(eng::AutoreleasePool::pendingCount(), 0u);
}

TEST_F(AutoreleasePoolTest, KeepUntilDrainedOutlivesTheLastOwnerUntilTheDrain)
{
    eng::RefPtr<Probe> owner(new Probe(deaths));
    // Created with one reference and given a second by the RefPtr; this gives back the first.
    owner->release();  // the RefPtr is now the only owner
    Probe* raw = owner.get();
    eng::AutoreleasePool::keepUntilDrained(raw);
    owner.reset();
    EXPECT_EQ(deaths, 0) << "still usable by the code on the call stack";
    EXPECT_EQ(raw->getReferenceCount(), 1u);
    eng::AutoreleasePool::drain();
    EXPECT_EQ(deaths, 1);
}

TEST_F(AutoreleasePoolTest, KeepUntilDrainedIgnoresNull)
{
    eng::AutoreleasePool::keepUntilDrained(nullptr);
    EXPECT_EQ(eng::AutoreleasePool::pendingCount(), 0u);
}

TEST_F(AutoreleasePoolTest, RefPtrResetToTheHeldObjectKeepsIt)
{
    eng::RefPtr<Probe> held(new Probe(deaths));
    held->release();
    // Releasing the old object before retaining the new one would destroy it here, as both are the
    // same and the count is 1.
    held.reset(held.get());
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held.reset();
    EXPECT_EQ(deaths, 1);
}

}  // namespace
