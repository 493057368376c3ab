#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/search_state.h"
#include "platform/path_separator.h"
#include "platform/shell_services.h"
#include "tests/support/fake_window.h"

// A '/'-separated path in the platform's spelling.
inline std::string Native(std::string path) {
  for (char& c : path)
    if (c == '/') c = kPathSeparator;
  return path;
}

// A freshly opened fake window whose folder dialog and shell are the test's: the dialog answers
// `dialogAnswer` and records its title; launches are recorded, never started.
class RoutineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AwaitReturningWorkers();
    ResetFakeWindow();
    InitSearchState();
    searchState.searchLock = CreateSearchLock();
    previousDialog_ = ReplaceFolderDialog([this](const std::string& title) {
      dialogTitles.push_back(title);
      return dialogAnswer;
    });
    previousLauncher_ = ReplaceShellLauncher([this](const ShellLaunch& launch) {
      launches.push_back(launch);
      return shellTakes;
    });
  }

  void TearDown() override {
    AwaitReturningWorkers();
    ReplaceFolderDialog(previousDialog_);
    ReplaceShellLauncher(previousLauncher_);
  }

  std::string dialogAnswer;
  std::vector<std::string> dialogTitles;
  std::vector<ShellLaunch> launches;
  // What the shell answers each launch: taken, or refused.
  bool shellTakes = true;

 private:
  FolderDialog previousDialog_;
  ShellLauncher previousLauncher_;
};
