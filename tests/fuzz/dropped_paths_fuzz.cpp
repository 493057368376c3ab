// Any list of dropped paths chooses a folder or nothing, never crashes, and what it chooses is
// right: the first entry that names something decides; a folder is chosen as it is, a file
// chooses the folder that holds it, and whatever is chosen names a folder.
//
// Input: entries separated by line ends. One that starts with '@' is a path inside a small tree
// made for the run (folders, files, links to both, a dangling link); every other is taken as
// it is (absolute, relative, a URI a file manager might give, any bytes).

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search_state.h"
#include "platform/path_separator.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/fake_window.h"
#include "tests/support/temp_tree.h"
#include "ui/dropped_paths.h"

namespace {

const TempTree& Tree() {
  static const TempTree* tree = [] {
    // Lives to the end of the run: removed by the process's end, not under a running input.
    static TempTree made;
    made.AddFiles({{"folder/file", "x"}, {"folder/sub/deeper", "x"}, {"file", "x"}});
    std::filesystem::create_directory_symlink(made.PathOf("folder"), made.PathOf("link-to-folder"));
    std::filesystem::create_symlink(made.PathOf("file"), made.PathOf("link-to-file"));
    std::filesystem::create_symlink(made.PathOf("nowhere"), made.PathOf("dangling"));
    return &made;
  }();
  return *tree;
}

std::vector<std::string> DroppedPaths(FuzzInput& input) {
  std::vector<std::string> paths;
  while (!input.Empty()) {
    const std::string_view entry = input.Until('\n');
    if (!entry.empty() && entry.front() == '@') {
      paths.push_back(Tree().Folder() + std::string(entry.substr(1)));
    } else {
      paths.push_back(std::string(entry));
    }
  }
  return paths;
}

// What a path names, seen by the system itself. A path holding a zero byte names nothing: the
// system would only see the part before it.
enum class Named { Nothing, Folder, File };
Named WhatIsNamed(const std::string& path) {
  struct stat status {};
  if (path.empty() || path.find('\0') != std::string::npos || stat(path.c_str(), &status) != 0)
    return Named::Nothing;
  return S_ISDIR(status.st_mode) ? Named::Folder : Named::File;
}

// `chosen` is the folder that holds `file`: `file` is `chosen`, separators, then a bare name.
bool HoldsFile(const std::string& chosen, const std::string& file) {
  if (file.compare(0, chosen.size(), chosen) != 0) return false;
  const size_t nameStart = file.find_first_not_of(kPathSeparator, chosen.size());
  const bool separated =
      nameStart > chosen.size() || (!chosen.empty() && chosen.back() == kPathSeparator);
  return nameStart != std::string::npos && separated &&
         file.find(kPathSeparator, nameStart) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const std::vector<std::string> paths = DroppedPaths(input);
  ResetFakeWindow();
  const std::string before = "folder chosen before the drop/";
  searchState.searchFolder = before;

  OnPathsDropped(paths);

  std::optional<std::string> decisive;
  for (const std::string& path : paths) {
    if (WhatIsNamed(path) != Named::Nothing) {
      decisive = path;
      break;
    }
  }
  const bool chose = searchState.searchFolder != before;
  if (!chose) {
    Require(fakeWindow.calls.empty() && fakeWindow.folderBoxText.empty(),
            "a drop that chooses nothing leaves the window as it was");
    Require(!decisive || (WhatIsNamed(*decisive) == Named::File &&
                          decisive->find(kPathSeparator) == std::string::npos),
            "only a drop of nothing, or of a file by its bare name, chooses nothing");
    return 0;
  }
  const std::string chosen = fakeWindow.folderBoxText;
  Require(decisive.has_value(), "a drop chooses a folder only when an entry names something");
  Require(WhatIsNamed(chosen) == Named::Folder, "the chosen folder names a folder");
  Require(
      WhatIsNamed(*decisive) == Named::Folder ? chosen == *decisive : HoldsFile(chosen, *decisive),
      "the first entry that names something decides: a folder as it is, a file by its folder");
  Require(searchState.searchFolder ==
              (chosen.back() == kPathSeparator ? chosen : chosen + kPathSeparator),
          "the search folder is the chosen folder with one final separator");
  return 0;
}
