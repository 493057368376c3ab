// Threads left behind are asked again to give up until they have ended, but no more often than
// every kReinterruptMs however often the window pumps.

#include "engine/left_behind.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/search_state.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class LeftBehindTest : public ::testing::Test {
 protected:
  void SetUp() override { InitSearchState(); }
  void TearDown() override { InitSearchState(); }
};

TEST_F(LeftBehindTest, ContinuousPumpsInterruptAtMostOncePerInterval) {
  int asked = 0;
  searchState.leftBehind.Leave([&] {
    ++asked;
    return true;
  });
  ASSERT_EQ(asked, 1) << "interrupted once when left behind";

  constexpr int kIntervals = 5;
  const Clock::time_point end = Clock::now() + milliseconds(kIntervals * kReinterruptMs);
  while (Clock::now() < end) searchState.leftBehind.Reinterrupt();

  EXPECT_GE(asked, 2) << "never interrupted again";
  EXPECT_LE(asked, 1 + kIntervals)
      << "interrupted more often than every " << kReinterruptMs << " ms";
}

TEST_F(LeftBehindTest, AThreadThatHasEndedIsNoLongerAsked) {
  int askedRunning = 0;
  int askedEnded = 0;
  bool ended = false;
  searchState.leftBehind.Leave([&] {
    ++askedRunning;
    return !ended;
  });
  searchState.leftBehind.Leave([&] {
    ++askedEnded;
    return false;
  });

  searchState.leftBehind.InterruptNow();
  EXPECT_EQ(askedRunning, 2);
  EXPECT_EQ(askedEnded, 1) << "an ended thread is not kept";

  ended = true;
  searchState.leftBehind.InterruptNow();
  searchState.leftBehind.InterruptNow();
  EXPECT_EQ(askedRunning, 3) << "asked until it answered that it had ended";
  EXPECT_TRUE(searchState.leftBehind.Empty());
}

}  // namespace
