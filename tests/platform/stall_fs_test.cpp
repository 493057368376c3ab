// The FUSE file system that the tests of hanging and crawling files stand on: what they rely on.
#include "tests/support/stall_fs_mount.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_reader.h"
#include "tests/support/list_entries.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Long enough for anything that should happen at once; only reached when a test fails.
constexpr auto kSafetyBound = 10s;
// How long a request that should stay blocked is watched.
constexpr auto kStillBlockedWatch = 300ms;

class StallFsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = StallFsMount::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
  }
};

// The whole file through the project's reader, or nothing when a read failed.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  ReadOnlyFile file(path);
  std::string bytes;
  std::vector<char> block(64 * 1024);
  int64_t got;
  while ((got = file.Read(block.data(), static_cast<int64_t>(block.size()))) > 0)
    bytes.append(block.data(), static_cast<size_t>(got));
  if (got < 0) return std::nullopt;
  return bytes;
}

// What the content of a stalled file of `size` bytes with `text` at its start is.
bool IsStalledContent(const std::string& bytes, size_t size, const std::string& text) {
  return bytes.size() == size && bytes.starts_with(text) &&
         bytes.find_first_not_of(".\n", text.size()) == std::string::npos;
}

TEST_F(StallFsTest, ReadsOfAHangFileWaitUntilReleasedThenGiveTheFile) {
  constexpr int kReaders = 20;
  // Declared before the mount: its teardown ends any read still waiting before they are waited for.
  std::vector<std::future<std::optional<std::string>>> reads;
  StallFsMount mount({"hang.txt=hang:100:needle", "plain.txt=text:at once"});
  for (int i = 0; i < kReaders; ++i)
    reads.push_back(std::async(std::launch::async, ReadWholeFile, mount.PathOf("hang.txt")));
  ASSERT_TRUE(mount.WaitUntilBlocked(kReaders));

  // Every reader waits, while the rest of the file system answers.
  EXPECT_EQ(ReadWholeFile(mount.PathOf("plain.txt")), "at once");
  EXPECT_EQ(reads.front().wait_for(kStillBlockedWatch), std::future_status::timeout);
  EXPECT_EQ(mount.Counters().entries["hang.txt"].active, kReaders);

  mount.Release();
  for (auto& read : reads) {
    ASSERT_EQ(read.wait_for(kSafetyBound), std::future_status::ready);
    const std::optional<std::string> bytes = read.get();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(IsStalledContent(*bytes, 100, "needle")) << *bytes;
  }
  EXPECT_EQ(mount.Counters().blocked, 0);

  // A release frees the reads waiting then, not the later ones.
  reads.clear();
  reads.push_back(std::async(std::launch::async, ReadWholeFile, mount.PathOf("hang.txt")));
  ASSERT_TRUE(mount.WaitUntilBlocked(1));
  mount.Release();
  ASSERT_EQ(reads.front().wait_for(kSafetyBound), std::future_status::ready);
  EXPECT_TRUE(IsStalledContent(reads.front().get().value_or(""), 100, "needle"));
}

// A bad sector or a dropped share: the reader still hands over what arrived before the failure.
TEST_F(StallFsTest, AFailingFileGivesItsBytesUpToTheFailureThenReadsFail) {
  StallFsMount mount({"bad.txt=fail:1M:10000:+9990=needle"});
  ReadOnlyFile file(mount.PathOf("bad.txt"));
  ASSERT_TRUE(file.IsOpen());
  std::vector<char> block(256 * 1024);
  EXPECT_EQ(file.Read(block.data(), static_cast<int64_t>(block.size())), 10000);
  EXPECT_TRUE(file.ReadFailed());
  EXPECT_EQ(std::string(block.data() + 9990, 6), "needle");
  EXPECT_EQ(file.Read(block.data(), static_cast<int64_t>(block.size())), -1);

  // A read that starts at the failure gives nothing at all.
  ReadOnlyFile again(mount.PathOf("bad.txt"));
  ASSERT_TRUE(again.SeekTo(10000));
  EXPECT_EQ(again.Read(block.data(), 100), -1);
  EXPECT_TRUE(again.ReadFailed());
}

TEST_F(StallFsTest, ACrawlFileIsLargeAndGivesItsBytesAtItsRate) {
  constexpr int64_t kBytesPerSecond = 8 << 20;
  constexpr int64_t kBlock = 4 << 20;
  StallFsMount mount({"crawl.bin=crawl:4G:8M:+4294967290=needle", "slow.bin=crawl:16M:1M"});
  struct stat status;
  ASSERT_EQ(stat(mount.PathOf("crawl.bin").c_str(), &status), 0);
  EXPECT_EQ(status.st_size, int64_t{4} << 30);

  ReadOnlyFile file(mount.PathOf("crawl.bin"));
  std::vector<char> block(kBlock);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(file.Read(block.data(), kBlock), kBlock);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // The rate is a bound the file system keeps: never faster. Slower only on a machine that lags.
  EXPECT_GE(elapsed, std::chrono::milliseconds(1000 * kBlock / kBytesPerSecond));
  EXPECT_LT(elapsed, kSafetyBound);
  EXPECT_TRUE(IsStalledContent(std::string(block.data(), block.size()), kBlock, ""));

  // The end of a 4 GiB file is there, with the text placed at it.
  const int fd = open(mount.PathOf("crawl.bin").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  char end[16];
  EXPECT_EQ(pread(fd, end, sizeof end, (int64_t{4} << 30) - 10), 10);
  close(fd);
  EXPECT_EQ(std::string(end, 10), "....needle");

  // After "release-all" nothing is throttled: 16 MiB at 1 MiB/s take far less than 16 s.
  mount.ReleaseAll();
  const auto unthrottledStart = std::chrono::steady_clock::now();
  EXPECT_TRUE(IsStalledContent(ReadWholeFile(mount.PathOf("slow.bin")).value_or(""), 16 << 20, ""));
  EXPECT_LT(std::chrono::steady_clock::now() - unthrottledStart, 8s);
}

TEST_F(StallFsTest, AListingOfAHangdirWaitsUntilReleasedThenListsItsEntries) {
  std::future<std::vector<std::string>> listing;
  StallFsMount mount({"slowdir/=hangdir", "slowdir/a.txt=text:a", "slowdir/b.txt=text:b",
                      "slowdir/sub/c.txt=text:c", "top.txt=text:t"});
  listing = std::async(std::launch::async, [pattern = mount.PathOf("slowdir") + "/*.*"] {
    FindState state;
    std::vector<std::string> names = ListAll(state, pattern, EntryFilter::AllFiles);
    CloseFindState(state);
    return names;
  });
  ASSERT_TRUE(mount.WaitUntilBlocked(1));
  EXPECT_EQ(mount.Counters().entries["slowdir/"].active, 1);

  // Meanwhile the root lists at once, without the control file.
  std::set<std::string> rootNames;
  for (const fs::directory_entry& entry : fs::directory_iterator(mount.Path()))
    rootNames.insert(entry.path().filename().string());
  EXPECT_EQ(rootNames, (std::set<std::string>{"slowdir", "top.txt"}));
  EXPECT_EQ(listing.wait_for(kStillBlockedWatch), std::future_status::timeout);

  mount.Release();
  ASSERT_EQ(listing.wait_for(kSafetyBound), std::future_status::ready);
  EXPECT_EQ(listing.get(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A signal handler that does nothing, installed without SA_RESTART, as a search asks a worker
// to give up its read: a call the file system lets go returns EINTR.
class NoRestartSignal {
 public:
  NoRestartSignal() {
    struct sigaction action = {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    sigaction(kSignal, &action, &previous_);
  }
  ~NoRestartSignal() { sigaction(kSignal, &previous_, nullptr); }
  NoRestartSignal(const NoRestartSignal&) = delete;
  NoRestartSignal& operator=(const NoRestartSignal&) = delete;

  static constexpr int kSignal = SIGUSR1;

 private:
  struct sigaction previous_;
};

struct CallResult {
  ssize_t result;
  int error;
};

CallResult ReadWithPlainCall(const std::string& path, size_t size) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {-1, errno};
  std::vector<char> bytes(size);
  const ssize_t got = read(fd, bytes.data(), size);
  const CallResult result{got, errno};
  close(fd);
  return result;
}

CallResult ListWithPlainCall(const std::string& path) {
  DIR* folder = opendir(path.c_str());
  if (folder == nullptr) return {-1, errno};
  ssize_t count = 0;
  errno = 0;
  while (readdir(folder) != nullptr) ++count;
  const CallResult result{errno == 0 ? count : -1, errno};
  closedir(folder);
  return result;
}

struct InterruptCase {
  const char* name;
  std::vector<std::string> entries;  // the stalled path is "stalled"
  bool honoursInterrupts;
  std::function<CallResult(const std::string& stalledPath)> call;
  ssize_t resultOnceReleased;
};

void PrintTo(const InterruptCase& interrupt, std::ostream* out) { *out << interrupt.name; }

class StallFsInterruptTest : public StallFsTest,
                             public testing::WithParamInterface<InterruptCase> {};

// Whether the path "stalled" (a file or a folder) is serving a request now.
bool IsStalled(const StallCounters& counters) {
  const auto it = counters.entries.find("stalled");
  const auto folder = counters.entries.find("stalled/");
  return (it != counters.entries.end() && it->second.active > 0) ||
         (folder != counters.entries.end() && folder->second.active > 0);
}

TEST_P(StallFsInterruptTest, ASignalledCallEndsWithEintrOnlyWhereInterruptsAreHonoured) {
  const InterruptCase& interrupt = GetParam();
  NoRestartSignal signal;
  std::future<CallResult> done;
  std::jthread caller;  // joined after the mount's teardown has ended its call
  StallFsMount mount(interrupt.entries);
  std::packaged_task<CallResult()> task(
      [call = interrupt.call, path = mount.PathOf("stalled")] { return call(path); });
  done = task.get_future();
  caller = std::jthread(std::move(task));
  ASSERT_TRUE(mount.WaitUntil(IsStalled));

  pthread_kill(caller.native_handle(), NoRestartSignal::kSignal);
  if (interrupt.honoursInterrupts) {
    ASSERT_EQ(done.wait_for(kSafetyBound), std::future_status::ready);
    const CallResult result = done.get();
    EXPECT_EQ(result.result, -1);
    EXPECT_EQ(result.error, EINTR);
    return;
  }
  EXPECT_EQ(done.wait_for(kStillBlockedWatch), std::future_status::timeout);
  EXPECT_TRUE(IsStalled(mount.Counters()));
  mount.ReleaseAll();
  ASSERT_EQ(done.wait_for(kSafetyBound), std::future_status::ready);
  EXPECT_EQ(done.get().result, interrupt.resultOnceReleased);
}

CallResult ReadStalledFile(const std::string& path) { return ReadWithPlainCall(path, 1 << 20); }

// A crawl of 1 MiB at 128 KiB/s takes 8 s: far longer than the test watches it.
INSTANTIATE_TEST_SUITE_P(
    Stalls, StallFsInterruptTest,
    testing::Values(
        InterruptCase{"Hang", {"stalled=hang:100"}, true, ReadStalledFile, 100},
        InterruptCase{"HangNoIntr", {"stalled=hang-nointr:100"}, false, ReadStalledFile, 100},
        InterruptCase{"Crawl", {"stalled=crawl:1G:128K"}, true, ReadStalledFile, 1 << 20},
        InterruptCase{
            "CrawlNoIntr", {"stalled=crawl-nointr:1G:128K"}, false, ReadStalledFile, 1 << 20},
        // ".", ".." and the one entry.
        InterruptCase{
            "Hangdir", {"stalled/=hangdir", "stalled/a=text:a"}, true, ListWithPlainCall, 3},
        InterruptCase{"HangdirNoIntr",
                      {"stalled/=hangdir-nointr", "stalled/a=text:a"},
                      false,
                      ListWithPlainCall,
                      3}),
    [](const testing::TestParamInfo<InterruptCase>& info) { return info.param.name; });

struct TeardownCase {
  const char* name;
  bool serverStops;  // as a server that went away: it takes no request any more
  bool serverEndsOfItself;
  CallResult pendingReadResult;
};

void PrintTo(const TeardownCase& teardown, std::ostream* out) { *out << teardown.name; }

class StallFsTeardownTest : public StallFsTest, public testing::WithParamInterface<TeardownCase> {};

// A read that ignores interrupts is the worst case: nothing but its server can end it.
TEST_P(StallFsTeardownTest, UnmountingEndsAReadThatWaits) {
  const TeardownCase& teardown = GetParam();
  std::future<CallResult> read;
  StallFsMount mount({"stuck=hang-nointr:100"});
  read = std::async(std::launch::async, ReadWithPlainCall, mount.PathOf("stuck"), 4096);
  ASSERT_TRUE(mount.WaitUntilBlocked(1));
  if (teardown.serverStops) {
    ASSERT_EQ(kill(mount.ServerProcess(), SIGSTOP), 0);
    // The signal is only sent: until the server has stopped it could still answer.
    int status = 0;
    ASSERT_EQ(waitpid(mount.ServerProcess(), &status, WUNTRACED), mount.ServerProcess());
    ASSERT_TRUE(WIFSTOPPED(status));
  }

  EXPECT_EQ(mount.Unmount(), teardown.serverEndsOfItself);
  ASSERT_EQ(read.wait_for(kSafetyBound), std::future_status::ready);
  const CallResult result = read.get();
  EXPECT_EQ(result.result, teardown.pendingReadResult.result);
  if (result.result < 0) {
    EXPECT_EQ(result.error, teardown.pendingReadResult.error);
  }
  EXPECT_FALSE(fs::exists(mount.Path()));
}

INSTANTIATE_TEST_SUITE_P(Servers, StallFsTeardownTest,
                         testing::Values(
                             // "release-all" lets the read finish.
                             TeardownCase{"Answering", false, true, {100, 0}},
                             // Aborting the connection fails it.
                             TeardownCase{"Stopped", true, false, {-1, ECONNABORTED}}),
                         [](const testing::TestParamInfo<TeardownCase>& info) {
                           return info.param.name;
                         });

}  // namespace
