// Sleeps measured by a tick that counts every millisecond, as POSIX clocks do.
#include "platform/timing.h"

#include <chrono>

#include <gtest/gtest.h>

namespace {

class SleepTest : public testing::TestWithParam<int32_t> {};

TEST_P(SleepTest, SleepsAtLeastAsLongAndTheTickAdvancesAsMuch) {
  const int32_t milliseconds = GetParam();
  const auto clockBefore = std::chrono::steady_clock::now();
  const uint32_t tickBefore = TickMs();
  SleepMs(milliseconds);
  const uint32_t tickAfter = TickMs();
  const auto slept = std::chrono::steady_clock::now() - clockBefore;

  EXPECT_GE(slept, std::chrono::milliseconds(milliseconds));
  // Unsigned subtraction gives the true difference even across a wrap of the tick.
  const uint32_t ticked = tickAfter - tickBefore;
  EXPECT_GE(ticked, static_cast<uint32_t>(milliseconds));
  EXPECT_LE(std::chrono::milliseconds(ticked), slept + std::chrono::milliseconds(1));
}

INSTANTIATE_TEST_SUITE_P(Durations, SleepTest, testing::Values(1, 10, 50));

}  // namespace
