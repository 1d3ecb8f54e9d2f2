// Test support: every test of the test program starts from the state of a fresh process
// (ResetGameState), so a test that forgets to clean up, or a shuffled order, can never make another test
// pass or fail.
#include "support/GameReset.h"

#include <gtest/gtest.h>

namespace
{
class ResetBeforeEachTest : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { ResetGameState(); }
};

[[maybe_unused]] const bool g_resetInstalled = []
{
    // The listener list owns what it is given.
    testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    return true;
}();
} // namespace
