/*
 * Reads temporary files through ReadOnlyFile and checks the byte counts that Read gives back, down
 * to the 0 that marks the end. The tests take a file longer than the block, an empty one, and one
 * of more than 3 GiB, where SeekTo sets the place the next Read starts from.
 */
#include "platform/file_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/sparse_file.h"
#include "tests/support/temp_tree.h"

namespace {

TEST(ReadOnlyFile, ReadsEveryByteThenReportsTheEnd) {
  std::string bytes(10000, '\0');
  // 7 is odd, so each run of 256 bytes holds every byte value, NUL and line ends among them.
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

TEST(ReadOnlyFile, ReadsFromWhereItWasMoved) {
  constexpr uint64_t kThreeGiB = uint64_t{3} << 30;
  TempTree tree;
  WriteSparseFile(tree.PathOf("large.bin"), kThreeGiB + 100, kThreeGiB, "far away");
  ReadOnlyFile file(tree.PathOf("large.bin").string());
  ASSERT_TRUE(file.IsOpen());
  char block[16];
  // Two zero bytes of the hole before the text, then its 8 characters, make the 10 bytes read.
  ASSERT_TRUE(file.SeekTo(kThreeGiB - 2));
  ASSERT_EQ(file.Read(block, 10), 10);
  EXPECT_EQ(std::string(block, 10), std::string(2, '\0') + "far away");
  ASSERT_TRUE(file.SeekTo(kThreeGiB + 100));
  EXPECT_EQ(file.Read(block, sizeof block), 0);
  ASSERT_TRUE(file.SeekTo(0));
  EXPECT_EQ(file.Read(block, 4), 4);
}

}  // namespace
