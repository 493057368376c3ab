// A file another Windows program holds without read sharing.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/file_matcher_fixture.h"
#include "tests/support/fake_window.h"
#include "tests/support/win32_files.h"

namespace {

TEST_F(FileMatcherTest, FileHeldWithoutReadSharingAddsNoRowAndIsCountedOnce) {
  tree.AddFile("held.txt", "needle");
  Handle holder = HoldWithoutSharing(tree.Folder() + "held.txt");
  ASSERT_NE(holder.get(), INVALID_HANDLE_VALUE);
  EXPECT_TRUE(SearchOne("held.txt", "needle", kBlock256K).empty());

  // Released, the same file is found: the holder was why it was not.
  holder.reset();
  ResetFakeWindow();
  EXPECT_EQ(SearchOne("held.txt", "needle", kBlock256K), std::vector<std::string>{"held.txt"});
}

}  // namespace
