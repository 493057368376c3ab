// Enter in the search box and Esc: a search started and stopped as the buttons would.

#include "ui/search_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/search_state.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/routine_fixture.h"
#include "ui/folder_chooser.h"

namespace {

constexpr int kFiles = 40;
// Index of "1" in ThreadCountChoices: one file at a time, so a stop lands mid-search.
constexpr int32_t kOneSlot = 0;

class SearchKeysTest : public RoutineFixture {
 protected:
  void SetUp() override {
    RoutineFixture::SetUp();
    for (int file = 0; file < kFiles; ++file)
      tree_.AddFile(std::to_string(file) + ".txt", "a needle");
    ChooseSearchFolder(tree_.Folder());
    fakeWindow.searchText = "needle";
    fakeWindow.threadCountIndex = kOneSlot;
  }

  TempTree tree_;
};

TEST_F(SearchKeysTest, EnterStartsASearchWhileStartIsEnabled) {
  OnSearchBoxEnter();
  EXPECT_EQ(CountResults(), kFiles);
  EXPECT_EQ(CallsStartingWith("SoundBeep").size(), 1u);
  EXPECT_TRUE(fakeWindow.enabled.at(WindowControl::图形按钮开始));
}

TEST_F(SearchKeysTest, EnterDoesNothingWhileStartIsDisabled) {
  SetEnabled(WindowControl::图形按钮开始, false);
  fakeWindow.calls.clear();
  OnSearchBoxEnter();
  EXPECT_TRUE(fakeWindow.calls.empty());
  EXPECT_EQ(CountResults(), 0);
}

TEST_F(SearchKeysTest, EscDuringASearchStopsIt) {
  int escapes = 0;
  fakeWindow.onPump = [&] {
    if (escapes++ == 0) OnEscapeKey();
  };
  OnSearchBoxEnter();
  EXPECT_GT(CountResults(), 0);
  EXPECT_LT(CountResults(), kFiles);
  EXPECT_EQ(CallsStartingWith("SoundBeep").size(), 1u);
}

TEST_F(SearchKeysTest, EscRequestsStopOnlyWhileASearchRuns) {
  const struct {
    const char* state;
    bool startEnabled;
    bool stopEnabled;
    bool stopRequested;
  } cases[] = {
      {"window just opened", true, true, false},
      {"search running", false, true, true},
      {"search ended", true, false, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.state);
    searchState.stopRequested = 0;
    SetEnabled(WindowControl::图形按钮开始, row.startEnabled);
    SetEnabled(WindowControl::图形按钮停止, row.stopEnabled);
    OnEscapeKey();
    EXPECT_EQ(searchState.stopRequested != 0, row.stopRequested);
  }
  searchState.stopRequested = 0;
}

}  // namespace
