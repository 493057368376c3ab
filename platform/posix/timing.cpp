#include "platform/timing.h"

#include <time.h>

#include <cerrno>

namespace {

constexpr int64_t kNanosecondsPerMillisecond = 1'000'000;
constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

int64_t MonotonicNanoseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * kNanosecondsPerSecond + now.tv_nsec;
}

}  // namespace

void SleepMs(int32_t milliseconds) {
  // An absolute deadline lets a sleep cut short by a signal resume without drifting.
  const int64_t deadline = MonotonicNanoseconds() + milliseconds * kNanosecondsPerMillisecond;
  const timespec until{static_cast<time_t>(deadline / kNanosecondsPerSecond),
                       static_cast<long>(deadline % kNanosecondsPerSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

uint32_t TickMs() {
  return static_cast<uint32_t>(MonotonicNanoseconds() / kNanosecondsPerMillisecond);
}
