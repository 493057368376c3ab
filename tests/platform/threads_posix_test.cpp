#include "platform/threads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

namespace {

int OwnNiceValue() { return getpriority(PRIO_PROCESS, gettid()); }

// The entry is a plain function, so what it saw reaches the test through these.
struct Call {
  std::thread::id thread;
  int niceValue;
};
std::mutex callsMutex;
std::condition_variable callsChanged;
std::multimap<int32_t, Call> calls;

void RecordCall(int32_t argument) {
  const Call call{std::this_thread::get_id(), OwnNiceValue()};
  std::lock_guard<std::mutex> hold(callsMutex);
  calls.emplace(argument, call);
  callsChanged.notify_all();
}

std::multimap<int32_t, Call> WaitForCalls(size_t count) {
  std::unique_lock<std::mutex> hold(callsMutex);
  callsChanged.wait_for(hold, std::chrono::seconds(10), [&] { return calls.size() >= count; });
  return std::exchange(calls, {});
}

TEST(StartDetachedThread, RunsEachEntryOnceWithItsArgumentOnAnotherThread) {
  const std::multiset<int32_t> arguments = {1, 2, 2, -7, 2147483647};
  for (int32_t argument : arguments) ASSERT_TRUE(StartDetachedThread(RecordCall, argument));

  std::multiset<int32_t> seen;
  for (const auto& [argument, call] : WaitForCalls(arguments.size())) {
    seen.insert(argument);
    EXPECT_NE(call.thread, std::this_thread::get_id());
  }
  EXPECT_EQ(seen, arguments);
}

// Only a user allowed to lower nice values can raise a thread above normal.
bool MayRaisePriority() {
  bool allowed = false;
  std::thread probe(
      [&] { allowed = setpriority(PRIO_PROCESS, gettid(), OwnNiceValue() - 1) == 0; });
  probe.join();
  return allowed;
}

TEST(StartDetachedThread, RunsOneStepAboveItsStarterWhereAllowed) {
  if (!MayRaisePriority()) GTEST_SKIP() << "this user may not raise thread priority";
  ASSERT_TRUE(StartDetachedThread(RecordCall, 0));
  const auto seen = WaitForCalls(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen.begin()->second.niceValue, OwnNiceValue() - 1);
}

}  // namespace
