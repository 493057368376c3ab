#include "platform/file_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_tree.h"

namespace {

TEST(ReadOnlyFile, ReadsEveryByteThenReportsTheEnd) {
  std::string bytes(10000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  TempTree tree;
  tree.AddFile("data.bin", bytes);

  ReadOnlyFile file(tree.PathOf("data.bin").string());
  ASSERT_TRUE(file.IsOpen());
  std::string read;
  std::vector<int64_t> sizes;
  char block[4096];
  for (int64_t got; (got = file.Read(block, sizeof block)) > 0;) {
    sizes.push_back(got);
    read.append(block, static_cast<size_t>(got));
  }
  EXPECT_EQ(sizes, (std::vector<int64_t>{4096, 4096, 1808}));
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(file.Read(block, sizeof block), 0);
}

TEST(ReadOnlyFile, EmptyFileIsAtItsEndAtOnce) {
  TempTree tree;
  tree.AddFile("empty", "");
  ReadOnlyFile file(tree.PathOf("empty").string());
  ASSERT_TRUE(file.IsOpen());
  char block[16];
  EXPECT_EQ(file.Read(block, sizeof block), 0);
}

}  // namespace
