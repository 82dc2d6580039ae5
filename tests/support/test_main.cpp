#include <gtest/gtest.h>

#include "tests/support/game_singletons.h"

namespace {

// Every case starts from what a fresh process holds, so a test program passes
// whole and in any order just as it does case by case under ctest.
class FreshProcessState : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { test::resetGameSingletons(); }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return RUN_ALL_TESTS();
}
