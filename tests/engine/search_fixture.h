#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/search_state.h"
#include "tests/support/fake_window.h"
#include "tests/support/temp_tree.h"

// A freshly opened window over an empty folder of the test's own, chosen as the search folder.
class SearchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AwaitReturningWorkers();
    ResetFakeWindow();
    InitSearchState();
    searchState.searchLock = CreateSearchLock();
    searchState.searchFolder = tree.Folder();
  }

  void TearDown() override { AwaitReturningWorkers(); }

  // Sets the controls and prepares a search as the Start button would.
  void Prepare(const std::string& searchText, int32_t threadCountIndex = 4,
               int32_t blockSizeIndex = 0) {
    fakeWindow.searchText = searchText;
    fakeWindow.threadCountIndex = threadCountIndex;
    fakeWindow.blockSizeIndex = blockSizeIndex;
    PrepareSearch();
  }

  TempTree tree;
};
