/*
 * Builds a small temporary tree and asks KindOfPath about each path in a table, expecting a
 * folder, a file or nothing.
 */
#include "platform/path_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/path_separator.h"
#include "tests/support/temp_tree.h"

namespace {

TEST(KindOfPath, TellsFoldersFromFilesAndFromNothing) {
  TempTree tree;
  tree.AddFiles({{"file.txt", "x"}, {"文件夹/文件.txt", "y"}});
  tree.AddFolder("empty");
  // Ends with a separator, which the second case cuts off: a folder has to be known with and
  // without it.
  const std::string root = tree.Folder();
  // A path that goes on below a file, as "file.txt" with "below" after it, names nothing.
  const struct {
    std::string path;
    PathKind kind;
  } cases[] = {
      {root, PathKind::Folder},
      {root.substr(0, root.size() - 1), PathKind::Folder},
      {root + "empty", PathKind::Folder},
      {root + "文件夹", PathKind::Folder},
      {root + "file.txt", PathKind::File},
      {root + "文件夹" + kPathSeparator + "文件.txt", PathKind::File},
      {root + "missing", PathKind::Nothing},
      {root + "file.txt" + kPathSeparator + "below", PathKind::Nothing},
      {"", PathKind::Nothing},
      // What a dropped file URL with "%00" becomes: the part before it names a folder, the whole
      // names nothing.
      {root + "empty" + std::string(1, '\0') + "name", PathKind::Nothing},
  };
  for (const auto& [path, kind] : cases) EXPECT_EQ(KindOfPath(path), kind) << path;
}

}  // namespace
