#include "tests/support/stall_fs_gate.h"

#include <algorithm>

namespace {

// How soon an interrupt or shutdown is noticed.
constexpr std::chrono::milliseconds kPollInterval(5);

}  // namespace

WaitEnd StallGate::WaitUntil(const std::function<bool(unsigned long)>& done,
                             std::chrono::steady_clock::time_point deadline,
                             const GiveUpCheck& giveUp, int& waiting) {
  std::unique_lock<std::mutex> hold(mutex_);
  const unsigned long releasesAtStart = releases_;
  ++waiting;
  WaitEnd end = WaitEnd::Released;
  while (!done(releasesAtStart) && std::chrono::steady_clock::now() < deadline) {
    hold.unlock();
    end = giveUp();
    hold.lock();
    if (end != WaitEnd::Released) break;
    changed_.wait_until(hold, std::min(deadline, std::chrono::steady_clock::now() + kPollInterval));
  }
  --waiting;
  return end;
}

WaitEnd StallGate::WaitForRelease(const GiveUpCheck& giveUp) {
  return WaitUntil(
      [&](unsigned long releasesAtStart) { return releasedAll_ || releases_ != releasesAtStart; },
      std::chrono::steady_clock::time_point::max(), giveUp, blocked_);
}

WaitEnd StallGate::Throttle(std::chrono::nanoseconds duration, const GiveUpCheck& giveUp) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  return WaitUntil([&](unsigned long) { return releasedAll_; }, deadline, giveUp, crawling_);
}

void StallGate::Release() {
  std::lock_guard<std::mutex> hold(mutex_);
  ++releases_;
  changed_.notify_all();
}

void StallGate::ReleaseAll() {
  std::lock_guard<std::mutex> hold(mutex_);
  releasedAll_ = true;
  changed_.notify_all();
}

StallGate::Counts StallGate::Now() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return {blocked_, crawling_, releasedAll_};
}
