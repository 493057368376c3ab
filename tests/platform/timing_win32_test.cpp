// The tick is GetTickCount, which moves in steps of the system timer.
#include "platform/timing.h"

#include <windows.h>

#include <chrono>

#include <gtest/gtest.h>

namespace {

TEST(Win32Timing, TickIsGetTickCount) {
  const DWORD before = GetTickCount();
  const uint32_t tick = TickMs();
  const DWORD after = GetTickCount();
  // Unsigned differences keep this true across a wrap of the tick.
  EXPECT_LE(tick - before, after - before);
}

class Win32SleepTest : public testing::TestWithParam<int32_t> {};

TEST_P(Win32SleepTest, SleepsAtLeastAsLong) {
  const auto before = std::chrono::steady_clock::now();
  SleepMs(GetParam());
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Durations, Win32SleepTest, testing::Values(1, 10, 50));

// GetTickCount moves in steps of the system timer, up to 16 ms on Windows and irregular ones under
// Wine, so only that it moves is checked against time passing.
TEST(Win32Timing, TickAdvancesAsTimePasses) {
  const uint32_t before = TickMs();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (TickMs() == before && std::chrono::steady_clock::now() < deadline) SleepMs(1);
  EXPECT_NE(TickMs(), before);
}

TEST(Win32Timing, NegativeSleepReturnsAtOnce) {
  const auto before = std::chrono::steady_clock::now();
  SleepMs(-1);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
}

}  // namespace
