// A search's threads list and read the folders the user chose as they are: they run inside a
// NativeFileSystemScope (which turns off a 32-bit program's redirection on 64-bit Windows), and
// the thread that starts them stays outside it.

#include "engine/search_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/flat_scan.h"
#include "platform/file_system_redirection.h"
#include "platform/threads.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/fake_window.h"

namespace {

struct ScopeProbe {
  std::mutex mutex;
  std::condition_variable ran;
  bool done = false;
  bool insideScope = false;
};

void RecordScope(ScopeProbe& probe) {
  const std::lock_guard lock(probe.mutex);
  probe.insideScope = NativeFileSystemScope::Active();
  probe.done = true;
  probe.ran.notify_one();
}

TEST(SearchThread, RunsInsideTheNativeFileSystemScopeWhileItsStarterStaysOutside) {
  auto probe = std::make_shared<ScopeProbe>();
  RunningThread thread;
  ASSERT_TRUE((StartSearchThread<ScopeProbe, RecordScope>(probe, &thread)));
  {
    std::unique_lock lock(probe->mutex);
    ASSERT_TRUE(probe->ran.wait_for(lock, std::chrono::seconds(10), [&] { return probe->done; }));
  }
  EXPECT_TRUE(probe->insideScope);
  EXPECT_FALSE(NativeFileSystemScope::Active());
  AwaitReturningWorkers();
}

class SearchThreadScanTest : public SearchFixture {};

TEST_F(SearchThreadScanTest, WorkersSearchInsideTheNativeFileSystemScope) {
  tree.AddFiles({{"a.txt", "needle"}, {"b.txt", "needle"}, {"c.txt", "needle"}});
  Prepare("needle");
  RunFlatScan();

  const std::vector<ResultRow> rows = ResultRows();
  ASSERT_EQ(rows.size(), 3u);
  for (const ResultRow& row : rows) EXPECT_TRUE(row.appendedInNativeFileSystem) << row.caption;
}

}  // namespace
