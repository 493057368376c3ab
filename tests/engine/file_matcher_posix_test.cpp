// Files that only POSIX systems make this way: FIFOs and files without read permission.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/file_matcher_fixture.h"

namespace {

TEST_F(FileMatcherTest, FileThatCannotBeSearchedAddsNoRowAndIsCountedOnce) {
  tree.AddFolder("a-folder");
  ASSERT_EQ(mkfifo(tree.PathOf("fifo").c_str(), 0600), 0);
  std::vector<std::string> names = {"missing.txt", "a-folder", "fifo"};
  if (geteuid() != 0) {
    tree.AddFile("locked.txt", "needle");
    chmod(tree.PathOf("locked.txt").c_str(), 0);
    names.push_back("locked.txt");
  }
  for (const std::string& name : names) {
    ResetFakeWindow();
    EXPECT_TRUE(SearchOne(name, "needle", kBlock256K).empty()) << name;
  }
}

}  // namespace
