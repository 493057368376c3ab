/*
 * Four threads each raise one plain counter 20000 times between Enter and Leave of a shared Lock.
 * Once all have joined, the count must be 80000, since a lost increment would leave it lower.
 */
#include "platform/lock.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Lock, LetsOneThreadAtATimeIncrement) {
  constexpr int kThreads = 4;
  constexpr int kIncrements = 20000;
  Lock lock;
  int counter = 0;  // deliberately plain: only the lock keeps the increments apart
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kIncrements; ++i) {
        lock.Enter();
        counter = counter + 1;
        lock.Leave();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter, kThreads * kIncrements);
}

}  // namespace
