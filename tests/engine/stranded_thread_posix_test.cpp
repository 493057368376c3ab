// A thread left behind after Stop whose interrupt landed just before it entered its blocking call
// (between its check of the flag and the call) spent the interrupt on nothing; it is interrupted
// again until it returns, so that it never stays stranded in a hung file system.

#include <poll.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/commands.h"
#include "engine/left_behind.h"
#include "engine/search_state.h"
#include "platform/posix/interrupted_calls.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/fake_window.h"
#include "tests/support/stall_fs_mount.h"
#include "tests/support/temp_tree.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr char kNeedle[] = "needle";

std::atomic<bool> holdNextCheck = false;

// Holds the first thread that checks its flag after being armed until its interrupt has landed:
// ppoll returns early, with EINTR, only once a signal's handler has run on this thread.
void LetTheInterruptLandBeforeTheCall() {
  if (!holdNextCheck.exchange(false)) return;
  const timespec limit = {5, 0};
  ppoll(nullptr, 0, &limit, nullptr);
}

bool AwaitNoRunningThread(milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (searchState.runningWorkers > 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(milliseconds(5));
  return searchState.runningWorkers == 0;
}

struct LaterEvent {
  const char* name;
  std::function<void()> happen;
};

void PrintTo(const LaterEvent& event, std::ostream* os) { *os << event.name; }

void SearchElsewhere() {
  TempTree elsewhere;
  elsewhere.AddFiles({{"one.txt", kNeedle}, {"two.txt", "hay"}});
  searchState.searchFolder = elsewhere.Folder();
  fakeWindow.onPump = nullptr;
  OnStartClick();
  EXPECT_EQ(ResultCaptions(), std::vector<std::string>{"one.txt"});
}

class StrandedThreadTest : public SearchFixture, public ::testing::WithParamInterface<LaterEvent> {
 protected:
  void SetUp() override {
    if (const std::string why = StallFsMount::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    SearchFixture::SetUp();
    mount = std::make_unique<StallFsMount>(
        std::vector<std::string>{"hung/=hangdir", "hung/x.txt=text:needle"});
    SetInterruptCheckHook(LetTheInterruptLandBeforeTheCall);
  }

  void TearDown() override {
    SetInterruptCheckHook(nullptr);
    holdNextCheck = false;
    if (mount != nullptr) mount->ReleaseAll();
    SearchFixture::TearDown();
    mount.reset();
  }

  std::unique_ptr<StallFsMount> mount;
};

TEST_P(StrandedThreadTest, ListingWhoseInterruptLandedBeforeItsCallReturnsWhenInterruptedAgain) {
  searchState.searchFolder = mount->PathOf("hung") + "/";
  fakeWindow.searchText = kNeedle;
  fakeWindow.includeSubfolders = false;
  fakeWindow.onPump = [] {
    if (!searchState.stopClicked) OnStopClick();
  };
  holdNextCheck = true;
  OnStartClick();

  // The listing thread took the interrupt before its listing, which then hung all the same.
  ASSERT_TRUE(mount->WaitUntilBlocked(1));
  std::this_thread::sleep_for(milliseconds(3 * kReinterruptMs));
  ASSERT_EQ(searchState.runningWorkers, 1) << "the listing returned without a second interrupt";

  GetParam().happen();
  EXPECT_TRUE(AwaitNoRunningThread(milliseconds(2000)))
      << "the listing was not interrupted again and still hangs";
}

INSTANTIATE_TEST_SUITE_P(When, StrandedThreadTest,
                         ::testing::Values(LaterEvent{"ALaterSearchPumps", SearchElsewhere},
                                           LaterEvent{"TheProgramCloses", FreeSearchState}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
