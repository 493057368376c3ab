// Folders and files dropped onto the window choose the search folder as the folder dialog would.

#include "ui/dropped_paths.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/path_separator.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/routine_fixture.h"

namespace {

// Dropped paths are relative to the fixture's root; "" stands for the root itself.
struct DropCase {
  const char* name;
  std::vector<std::string> dropped;
  // The box's text, relative to the root; none when nothing may change.
  const char* chosen;
  friend void PrintTo(const DropCase& row, std::ostream* out) { *out << row.name; }
};

class DropTest : public RoutineFixture, public ::testing::WithParamInterface<DropCase> {
 protected:
  // The root without its final separator, as a file manager names a folder.
  std::string Root() const {
    std::string root = tree_.Folder();
    root.pop_back();
    return root;
  }
  std::string PathOf(const std::string& relative) const {
    return relative.empty() ? Root() : Root() + kPathSeparator + Native(relative);
  }

  TempTree tree_;
};

TEST_P(DropTest, ChoosesTheDroppedFolderOrTheFilesFolder) {
  tree_.AddFiles({{"a.txt", "x"}, {"sub/b.txt", "x"}, {"数据/文件.txt", "x"}});
  tree_.AddFolder("sub/empty");
  const std::string earlierBox = "earlier";
  fakeWindow.folderBoxText = earlierBox;
  SetStatusText(0, "  先设置要搜索的文件夹！@@。");
  std::vector<std::string> dropped;
  for (const std::string& path : GetParam().dropped)
    dropped.push_back(path.rfind("text:", 0) == 0 ? path.substr(5) : PathOf(path));

  OnPathsDropped(dropped);

  if (GetParam().chosen == nullptr) {
    EXPECT_EQ(searchState.searchFolder, "");
    EXPECT_EQ(fakeWindow.folderBoxText, earlierBox);
    EXPECT_EQ(fakeWindow.statusText[0], "  先设置要搜索的文件夹！@@。");
    return;
  }
  const std::string box = PathOf(GetParam().chosen);
  EXPECT_EQ(fakeWindow.folderBoxText, box);
  EXPECT_EQ(searchState.searchFolder, box + kPathSeparator);
  EXPECT_EQ(fakeWindow.statusText[0], box + kPathSeparator);
  // Never the dialog: a drop is a choice of its own.
  EXPECT_TRUE(dialogTitles.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    ::testing::Values(
        DropCase{"Folder", {"sub"}, "sub"},
        DropCase{"EmptyFolder", {"sub/empty"}, "sub/empty"},
        DropCase{"CjkFolder", {"数据"}, "数据"},
        DropCase{"FileChoosesItsFolder", {"sub/b.txt"}, "sub"},
        DropCase{"CjkFileChoosesItsFolder", {"数据/文件.txt"}, "数据"},
        DropCase{"FirstOfSeveralDecides", {"a.txt", "sub"}, ""},
        DropCase{"NamesOfNothingArePassedOver", {"missing", "text:needle", "sub"}, "sub"},
        DropCase{"TextChangesNothing", {"text:needle in a haystack"}, nullptr},
        DropCase{"MissingPathChangesNothing", {"missing/c.txt"}, nullptr},
        DropCase{"EmptyDropChangesNothing", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ContainingFolder, KeepsTheSeparatorOfARootOnly) {
  const struct {
    std::string file;
    std::string folder;
  } cases[] = {
      {Native("/data/sub/a.txt"), Native("/data/sub")},
      {Native("/a.txt"), Native("/")},
      {"a.txt", ""},
#ifdef _WIN32
      {"C:\\a.txt", "C:\\"},
      {"C:\\data\\a.txt", "C:\\data"},
      {"\\\\server\\share\\a.txt", "\\\\server\\share"},
#endif
  };
  for (const auto& [file, folder] : cases) EXPECT_EQ(ContainingFolder(file), folder) << file;
}

}  // namespace
