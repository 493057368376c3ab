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

#include "tests/support/thread_priority.h"

namespace {

int OwnNiceValue() { return getpriority(PRIO_PROCESS, gettid()); }

// The entry is a plain function, so what it saw reaches the test through these.
struct Call {
  std::thread::id thread;
  int niceValue;
};
std::mutex callsMutex;
std::condition_variable callsChanged;
std::multimap<intptr_t, Call> calls;

void RecordCall(intptr_t argument) {
  const Call call{std::this_thread::get_id(), OwnNiceValue()};
  std::lock_guard<std::mutex> hold(callsMutex);
  calls.emplace(argument, call);
  callsChanged.notify_all();
}

std::multimap<intptr_t, Call> WaitForCalls(size_t count) {
  std::unique_lock<std::mutex> hold(callsMutex);
  callsChanged.wait_for(hold, std::chrono::seconds(10), [&] { return calls.size() >= count; });
  return std::exchange(calls, {});
}

TEST(StartDetachedThread, RunsEachEntryOnceWithItsArgumentOnAnotherThread) {
  const std::multiset<intptr_t> arguments = {1, 2, 2, -7, 2147483647};
  for (intptr_t argument : arguments) ASSERT_TRUE(StartDetachedThread(RecordCall, argument));

  std::multiset<intptr_t> seen;
  for (const auto& [argument, call] : WaitForCalls(arguments.size())) {
    seen.insert(argument);
    EXPECT_NE(call.thread, std::this_thread::get_id());
  }
  EXPECT_EQ(seen, arguments);
}

TEST(StartDetachedThread, RunsOneStepAboveItsStarterWhereAllowed) {
  if (!MayRaisePriority()) GTEST_SKIP() << "this user may not raise thread priority";
  ASSERT_TRUE(StartDetachedThread(RecordCall, 0));
  const auto seen = WaitForCalls(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen.begin()->second.niceValue, OwnNiceValue() - 1);
}

// The thread that starts workers runs at their priority while the scope lasts, and the workers it
// starts meanwhile inherit that priority instead of climbing one step above it.
TEST(WorkerPriorityScope, RaisesTheStarterToTheWorkersAndPutsItBack) {
  if (!MayRaisePriority()) GTEST_SKIP() << "this user may not raise thread priority";
  int before = 0;
  int inside = 0;
  std::multimap<intptr_t, Call> seen;
  // On a thread of its own, so that the test program's own priority never changes.
  std::thread starter([&] {
    before = OwnNiceValue();
    {
      const WorkerPriorityScope raised;
      inside = OwnNiceValue();
      ASSERT_TRUE(StartDetachedThread(RecordCall, 0));
      seen = WaitForCalls(1);
    }
    EXPECT_EQ(OwnNiceValue(), before);
    ASSERT_TRUE(StartDetachedThread(RecordCall, 1));
    const auto after = WaitForCalls(1);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.begin()->second.niceValue, before - 1) << "a worker started after the scope";
  });
  starter.join();
  EXPECT_EQ(inside, before - 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen.begin()->second.niceValue, before - 1) << "a worker started inside the scope";
}

TEST(WorkerPriorityScope, LeavesAThreadThatMayNotBeRaisedAsItIs) {
  if (MayRaisePriority()) GTEST_SKIP() << "this user may raise thread priority";
  const int before = OwnNiceValue();
  {
    const WorkerPriorityScope raised;
    EXPECT_EQ(OwnNiceValue(), before);
  }
  EXPECT_EQ(OwnNiceValue(), before);
}

}  // namespace
