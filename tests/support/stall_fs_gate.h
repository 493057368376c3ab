#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// How a stalled request's wait ended.
enum class WaitEnd {
  Released,     // by the test, or the time of a throttled read passed
  Interrupted,  // the kernel interrupted the request (the reading thread got a signal)
  Ended,        // the file system is shutting down
};

// Where stalled requests wait, and what lets them go: a release frees the requests waiting at
// the time; after a release of all, nothing waits any more, throttled reads included. Waits poll
// `giveUp` (interrupt or shutdown) every few milliseconds, as FUSE gives no wake-up for them.
class StallGate {
 public:
  using GiveUpCheck = std::function<WaitEnd()>;  // Released while there is no reason to give up

  // Waits for a release made after this call began.
  WaitEnd WaitForRelease(const GiveUpCheck& giveUp);
  // Waits for `duration` to pass, or less once all is released.
  WaitEnd Throttle(std::chrono::nanoseconds duration, const GiveUpCheck& giveUp);

  void Release();
  void ReleaseAll();

  struct Counts {
    int blocked;   // waiting for a release
    int crawling;  // being throttled
    bool releasedAll;
  };
  Counts Now() const;

 private:
  // Waits until `done` (given the count of releases when the wait began) holds, `deadline` passes
  // or `giveUp` says so; counts the wait in `waiting`.
  WaitEnd WaitUntil(const std::function<bool(unsigned long)>& done,
                    std::chrono::steady_clock::time_point deadline, const GiveUpCheck& giveUp,
                    int& waiting);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  unsigned long releases_ = 0;
  bool releasedAll_ = false;
  int blocked_ = 0;
  int crawling_ = 0;
};
