// Trees that only POSIX systems make: symbolic links to folders, and paths of up to 4096 bytes.
#include <cstdint>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/subfolder_scan_fixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAreArray;

TEST_F(SubfolderScanTest, DoesNotFollowLinksToFolders) {
  tree.AddFiles({{"a.txt", kNeedle}, {"sub/b.txt", kNeedle}});
  fs::create_directory_symlink(tree.Root(), tree.PathOf("sub/loop"));
  fs::create_directory_symlink(tree.PathOf("sub"), tree.PathOf("alias"));

  Scan(kTwentySlots);

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(Natives({"a.txt", "sub/b.txt"})));
}

TEST_F(SubfolderScanTest, CompletesATreeThousandsOfFoldersDeep) {
  // Nearly as deep as a full path may get (4096 bytes): each level adds "d" and a separator.
  const size_t depth = (4096 - 64 - tree.Folder().size()) / 2;
  ASSERT_GE(depth, 1000u);
  std::string chain;
  fs::path folder = tree.Root();
  std::string middleChain;
  for (size_t level = 1; level <= depth; ++level) {
    chain += "d/";
    folder /= "d";
    fs::create_directory(folder);
    if (level == depth / 2) middleChain = chain;
  }
  tree.AddFile(middleChain + "f", kNeedle);
  tree.AddFile(chain + "f", kNeedle);
  // Removed from the bottom up: removing the whole tree at once holds a listing per level open.
  struct ChainRemover {
    fs::path bottom, root;
    ~ChainRemover() {
      std::error_code ignored;
      for (fs::path at = bottom; at != root; at = at.parent_path()) fs::remove_all(at, ignored);
    }
  } remover{folder, tree.Root()};

  Scan(kTwentySlots);

  EXPECT_THAT(ResultCaptions(),
              UnorderedElementsAreArray(Natives({chain + "f", middleChain + "f"})));
  EXPECT_EQ(LastExaminedCountShown(), "2");
}

}  // namespace
