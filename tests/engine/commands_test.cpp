#include "engine/commands.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/search_state.h"
#include "platform/path_separator.h"
#include "platform/text_encoding.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/fake_window.h"
#include "tests/support/locale_scope.h"
#include "tests/support/temp_tree.h"
#include "tests/support/thread_priority.h"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

constexpr char kNeedle[] = "needle";
// Indexes into ThreadCountChoices.
constexpr int32_t kOneSlot = 0;
constexpr int32_t kTwentySlots = 4;

class CommandsTest : public SearchFixture {
 protected:
  void SetUp() override {
    SearchFixture::SetUp();
    fakeWindow.searchText = kNeedle;
    tree.AddFiles({{"a.txt", kNeedle}, {"b.txt", kNeedle}, {"c.txt", kNeedle}});
  }

  const std::vector<std::string> rootFiles = {"a.txt", "b.txt", "c.txt"};
};

class CommandsEnablingTest : public CommandsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CommandsEnablingTest, StopIsEnabledAndStartDisabledForTheWholeSearch) {
  fakeWindow.includeSubfolders = GetParam();
  int32_t pumpsWithSearchButtons = 0;
  fakeWindow.onPump = [&] {
    if (!fakeWindow.enabled[WindowControl::图形按钮开始] &&
        fakeWindow.enabled[WindowControl::图形按钮停止])
      ++pumpsWithSearchButtons;
  };

  OnStartClick();

  EXPECT_THAT(CallsStartingWith("SetEnabled "),
              ElementsAre("SetEnabled 图形按钮停止 1", "SetEnabled 图形按钮开始 0",
                          "SetEnabled 图形按钮停止 0", "SetEnabled 图形按钮开始 1"));
  EXPECT_GT(fakeWindow.pumpCount, 0);
  EXPECT_EQ(pumpsWithSearchButtons, fakeWindow.pumpCount);
  // The buttons switch back only once the scan has shown its summary.
  const auto& calls = fakeWindow.calls;
  const auto summary = std::find(calls.begin(), calls.end(), "SoundBeep");
  const auto stopDisabled = std::find(calls.begin(), calls.end(), "SetEnabled 图形按钮停止 0");
  EXPECT_LT(summary, stopDisabled);
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(rootFiles));
}

INSTANTIATE_TEST_SUITE_P(Scans, CommandsEnablingTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Subfolders" : "Flat"; });

class CommandsNestedStartTest : public CommandsTest, public ::testing::WithParamInterface<bool> {};

// A click that reaches Start while its search runs (a screen reader's Press delivered late, Enter)
// arrives inside a pump of that search.
TEST_P(CommandsNestedStartTest, AStartClickDuringTheSearchStartsNoSearchInsideIt) {
  fakeWindow.includeSubfolders = GetParam();
  fakeWindow.threadCountIndex = kOneSlot;
  int32_t clicksDuringTheSearch = 0;
  fakeWindow.onPump = [&] {
    ++clicksDuringTheSearch;
    OnStartClick();
  };

  OnStartClick();

  EXPECT_GT(clicksDuringTheSearch, 0);
  EXPECT_THAT(CallsStartingWith("ClearResults"), ElementsAre("ClearResults"));
  EXPECT_THAT(CallsStartingWith("SetEnabled "),
              ElementsAre("SetEnabled 图形按钮停止 1", "SetEnabled 图形按钮开始 0",
                          "SetEnabled 图形按钮停止 0", "SetEnabled 图形按钮开始 1"));
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(rootFiles));

  // Once the search has ended, Start runs a whole search again.
  fakeWindow.onPump = nullptr;
  OnStartClick();
  EXPECT_EQ(CallsStartingWith("ClearResults").size(), 2u);
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(rootFiles));
}

INSTANTIATE_TEST_SUITE_P(Scans, CommandsNestedStartTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Subfolders" : "Flat"; });

struct StaleStopCase {
  const char* name;
  // Where the Stop no scan acts on is clicked: during the last batch of a subfolder search, or
  // while no search runs.
  bool duringLastBatch;
  bool nextSearchIncludesSubfolders;
};
void PrintTo(const StaleStopCase& c, std::ostream* os) { *os << c.name; }

class CommandsStaleStopTest : public CommandsTest,
                              public ::testing::WithParamInterface<StaleStopCase> {};

TEST_P(CommandsStaleStopTest, DoesNotShortenTheNextSearch) {
  if (GetParam().duringLastBatch) {
    // With every slot free, all files wait for the last batch, after the scan's last Stop check.
    fakeWindow.includeSubfolders = true;
    fakeWindow.threadCountIndex = kTwentySlots;
    fakeWindow.onPump = [] {
      if (!searchState.slotPaths[0].empty()) OnStopClick();
    };
    OnStartClick();
    ASSERT_THAT(ResultCaptions(), UnorderedElementsAreArray(rootFiles));
    fakeWindow.onPump = nullptr;
  } else {
    OnStopClick();
  }
  ASSERT_EQ(searchState.stopRequested, 1);

  // One slot: a Stop taken as meant for this search would end it after one or two files.
  fakeWindow.includeSubfolders = GetParam().nextSearchIncludesSubfolders;
  fakeWindow.threadCountIndex = kOneSlot;
  OnStartClick();

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(rootFiles));
  EXPECT_EQ(searchState.stopRequested, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CommandsStaleStopTest,
    ::testing::Values(StaleStopCase{"WhileIdleBeforeFlatSearch", false, false},
                      StaleStopCase{"WhileIdleBeforeSubfolderSearch", false, true},
                      StaleStopCase{"DuringLastBatchBeforeSubfolderSearch", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

class CommandsTickTest : public CommandsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CommandsTickTest, IncludeSubfoldersIsReadOnceAtStart) {
  tree.AddFile("sub/d.txt", kNeedle);
  const std::string subFile = std::string("sub") + kPathSeparator + "d.txt";
  const auto expectedFor = [&](bool includeSubfolders) {
    std::vector<std::string> expected = rootFiles;
    if (includeSubfolders) expected.push_back(subFile);
    return expected;
  };
  const bool tickedAtStart = GetParam();
  fakeWindow.includeSubfolders = tickedAtStart;
  fakeWindow.onPump = [tickedAtStart] { fakeWindow.includeSubfolders = !tickedAtStart; };

  OnStartClick();

  ASSERT_NE(fakeWindow.includeSubfolders, tickedAtStart) << "the tick must change mid-search";
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(expectedFor(tickedAtStart)));

  fakeWindow.onPump = nullptr;
  OnStartClick();
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(expectedFor(!tickedAtStart)));
}

INSTANTIATE_TEST_SUITE_P(TickAtStart, CommandsTickTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ticked" : "Unticked"; });

// The workers run one step above normal; the thread that starts them must not lose its core to
// each one it has just started.
TEST_F(CommandsTest, TheSearchRunsAtTheWorkersPriorityAndEndsAtItsOwn) {
  const int before = OwnPriority();
  const int during = MayRaisePriority() ? before + 1 : before;
  std::vector<int> atPumps;
  fakeWindow.onPump = [&] { atPumps.push_back(OwnPriority()); };
  fakeWindow.threadCountIndex = kOneSlot;

  OnStartClick();

  ASSERT_FALSE(atPumps.empty());
  EXPECT_THAT(atPumps, ::testing::Each(during));
  EXPECT_EQ(OwnPriority(), before);
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(rootFiles));
}

class CommandsFolderTest : public CommandsTest, public ::testing::WithParamInterface<bool> {};

// The user picks another folder while the search runs; it holds files of the same names, none of
// which matches, and one that does.
TEST_P(CommandsFolderTest, AFolderChosenDuringTheSearchChangesNothingItLists) {
  TempTree other;
  other.AddFiles(
      {{"a.txt", "nothing"}, {"b.txt", "nothing"}, {"c.txt", "nothing"}, {"d.txt", kNeedle}});
  fakeWindow.includeSubfolders = GetParam();
  // One file per batch, so that most workers start after the choice.
  fakeWindow.threadCountIndex = kOneSlot;
  fakeWindow.onPump = [&] { searchState.searchFolder = other.Folder(); };

  OnStartClick();

  ASSERT_EQ(searchState.searchFolder, other.Folder()) << "the choice must come mid-search";
  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(rootFiles));
  EXPECT_EQ(searchState.scannedFolder, tree.Folder());

  // The next search takes the folder chosen meanwhile.
  fakeWindow.onPump = nullptr;
  OnStartClick();
  EXPECT_THAT(ResultCaptions(), ElementsAre("d.txt"));
  EXPECT_EQ(searchState.scannedFolder, other.Folder());
}

INSTANTIATE_TEST_SUITE_P(Scans, CommandsFolderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Subfolders" : "Flat"; });

struct ShownRunningCase {
  const char* name;
  bool includeSubfolders;
  bool stopClicked;
};
void PrintTo(const ShownRunningCase& c, std::ostream* os) { *os << c.name; }

class CommandsShownRunningTest : public CommandsTest,
                                 public ::testing::WithParamInterface<ShownRunningCase> {};

// Outside the window a search shows from before its first pump until after its summary and the
// buttons' switch back, once, however it ends.
TEST_P(CommandsShownRunningTest, IsShownOnceFromBeforeItsFirstPumpUntilItHasEnded) {
  fakeWindow.includeSubfolders = GetParam().includeSubfolders;
  fakeWindow.threadCountIndex = kOneSlot;
  std::vector<std::vector<std::string>> shownAtPumps;
  fakeWindow.onPump = [&] {
    shownAtPumps.push_back(CallsStartingWith("ShowSearch"));
    if (GetParam().stopClicked) OnStopClick();
  };

  OnStartClick();

  ASSERT_FALSE(shownAtPumps.empty());
  EXPECT_THAT(shownAtPumps, ::testing::Each(ElementsAre("ShowSearchRunning")));
  EXPECT_THAT(CallsStartingWith("ShowSearch"), ElementsAre("ShowSearchRunning", "ShowSearchEnded"));
  const auto& calls = fakeWindow.calls;
  EXPECT_EQ(calls.back(), "ShowSearchEnded");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SoundBeep"), calls.end());
  if (GetParam().stopClicked)
    EXPECT_LT(ResultCaptions().size(), rootFiles.size());
  else
    EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(rootFiles));
}

INSTANTIATE_TEST_SUITE_P(Ends, CommandsShownRunningTest,
                         ::testing::Values(ShownRunningCase{"FlatToItsEnd", false, false},
                                           ShownRunningCase{"SubfoldersToItsEnd", true, false},
                                           ShownRunningCase{"FlatStopped", false, true},
                                           ShownRunningCase{"SubfoldersStopped", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

const std::string kEmoji = "\xF0\x9F\x98\x80";

// Searched for the '?' it would turn into, an emoji would list every file holding a '?'.
TEST_F(CommandsTest, ATextTheCodePageCannotHoldIsNotSearchedAndKeepsTheRows) {
#ifndef _WIN32
  // Windows' ANSI code pages lack emoji; on POSIX a locale's character set must lack them.
  LocaleScope gbk("zh_CN.GBK");
  if (!gbk.Applied()) GTEST_SKIP() << "locale zh_CN.GBK is not installed";
#endif
  ASSERT_FALSE(ToSystemCodePage(kEmoji).has_value()) << "this code page holds the emoji";
  tree.AddFile("question.txt", "why?");
  OnStartClick();
  ASSERT_THAT(ResultCaptions(), UnorderedElementsAreArray(rootFiles));
  const std::vector<std::string> callsBefore = fakeWindow.calls;

  fakeWindow.searchText = "a" + kEmoji;
  OnStartClick();

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(rootFiles));
  EXPECT_EQ(fakeWindow.statusText[0], kUnrepresentableTextHint);
  // Part 0 is all that changed: no row cleared, no button switched, no file searched, no search
  // shown outside the window.
  std::vector<std::string> expectedCalls = callsBefore;
  expectedCalls.push_back(std::string("SetStatusText 0 ") + kUnrepresentableTextHint);
  EXPECT_EQ(fakeWindow.calls, expectedCalls);
  EXPECT_TRUE(fakeWindow.enabled[WindowControl::图形按钮开始]);
}

}  // namespace
