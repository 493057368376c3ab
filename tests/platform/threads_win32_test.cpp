// Threads as Windows starts them: at normal priority and with a handle the starter must close.
#include "platform/threads.h"

#include <windows.h>
#include <winternl.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/win32_files.h"

namespace {

// What each started entry saw; the entry is a plain function, so it reaches the test through these.
struct EntryRun {
  DWORD threadId;
  int priority;
};
std::mutex runsMutex;
std::condition_variable runsChanged;
std::multimap<intptr_t, EntryRun> runs;

// The starter sets the priority after the thread has begun, so the entry waits a while for it.
void RecordPriority(intptr_t argument) {
  HANDLE self = GetCurrentThread();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (GetThreadPriority(self) != THREAD_PRIORITY_ABOVE_NORMAL &&
         std::chrono::steady_clock::now() < deadline) {
    Sleep(1);
  }
  const EntryRun run{GetCurrentThreadId(), GetThreadPriority(self)};
  std::lock_guard<std::mutex> hold(runsMutex);
  runs.emplace(argument, run);
  runsChanged.notify_all();
}

std::multimap<intptr_t, EntryRun> StartAndWait(const std::vector<intptr_t>& arguments) {
  for (intptr_t argument : arguments) EXPECT_TRUE(StartDetachedThread(RecordPriority, argument));
  std::unique_lock<std::mutex> hold(runsMutex);
  runsChanged.wait_for(hold, std::chrono::seconds(20),
                       [&] { return runs.size() >= arguments.size(); });
  return std::exchange(runs, {});
}

TEST(Win32StartDetachedThread, RunsEachEntryOnItsOwnThreadAboveNormalPriority) {
  const std::vector<intptr_t> arguments = {1, 2, 2, -7, 2147483647};
  const auto seen = StartAndWait(arguments);
  ASSERT_EQ(seen.size(), arguments.size());
  std::multiset<intptr_t> seenArguments;
  for (const auto& [argument, run] : seen) {
    seenArguments.insert(argument);
    EXPECT_NE(run.threadId, GetCurrentThreadId());
    EXPECT_EQ(run.priority, THREAD_PRIORITY_ABOVE_NORMAL) << "argument " << argument;
  }
  EXPECT_EQ(seenArguments, std::multiset<intptr_t>(arguments.begin(), arguments.end()));
}

// Windows starts every thread at normal priority: the workers are raised whether or not their
// starter is.
TEST(Win32WorkerPriorityScope, RaisesTheStarterToTheWorkersAndPutsItBack) {
  const HANDLE self = GetCurrentThread();
  const int before = GetThreadPriority(self);
  ASSERT_LT(before, THREAD_PRIORITY_ABOVE_NORMAL);
  {
    const WorkerPriorityScope raised;
    EXPECT_EQ(GetThreadPriority(self), THREAD_PRIORITY_ABOVE_NORMAL);
    const auto seen = StartAndWait({1});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.begin()->second.priority, THREAD_PRIORITY_ABOVE_NORMAL);
  }
  EXPECT_EQ(GetThreadPriority(self), before);
}

// One entry of the system's handle table, laid out as ntdll gives it.
struct SystemHandleEntry {
  ULONG processId;
  BYTE objectType;
  BYTE flags;
  USHORT handle;
  PVOID object;
  ACCESS_MASK access;
};
struct SystemHandles {
  ULONG count;
  SystemHandleEntry entries[1];
};
constexpr auto kSystemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);

// The handles this process holds, read from the system's handle table: GetProcessHandleCount
// does not count everywhere (Wine answers 0).
std::optional<size_t> OwnHandleCount() {
  std::vector<char> buffer(1 << 20);
  NTSTATUS status;
  while ((status = NtQuerySystemInformation(kSystemHandleInformation, buffer.data(),
                                            static_cast<ULONG>(buffer.size()), nullptr)) ==
         kInfoLengthMismatch) {
    buffer.resize(buffer.size() * 2);
  }
  if (status != 0) return std::nullopt;
  const auto* table = reinterpret_cast<const SystemHandles*>(buffer.data());
  size_t own = 0;
  for (ULONG i = 0; i < table->count; ++i)
    own += table->entries[i].processId == GetCurrentProcessId();
  return own;
}

// Whether OwnHandleCount sees handles come and go.
bool HandlesAreCounted() {
  const std::optional<size_t> before = OwnHandleCount();
  std::vector<Handle> events;
  for (int i = 0; i < 5; ++i) events.emplace_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const std::optional<size_t> during = OwnHandleCount();
  return before && during && *during == *before + events.size();
}

TEST(Win32StartDetachedThread, KeepsNoHandleOfTheThreads) {
  if (!HandlesAreCounted()) GTEST_SKIP() << "this system does not show a process's handles";
  const std::vector<intptr_t> arguments(20, 0);
  // A first round lets the runtime make the handles it keeps for good.
  ASSERT_EQ(StartAndWait(arguments).size(), arguments.size());
  const std::optional<size_t> before = OwnHandleCount();

  ASSERT_EQ(StartAndWait(arguments).size(), arguments.size());
  // The threads may still be ending; their handles, had any been kept, would stay.
  Sleep(200);
  const std::optional<size_t> after = OwnHandleCount();
  ASSERT_TRUE(before && after);
  EXPECT_LT(*after, *before + arguments.size() / 2);
}

}  // namespace
