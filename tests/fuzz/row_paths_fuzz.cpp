// Any search folder and any file found in it, by the flat or the subfolder scan: the row's shown
// path, joined with the search's folder as every action on a row joins it, names the file the
// worker opened, and its containing folder names the folder that holds that file.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/displayed_path.h"
#include "platform/path_separator.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"
#include "ui/result_actions.h"

namespace {

struct FoundFile {
  // What the scan put in the worker's slot.
  std::string slotText;
  // What the worker opened.
  std::string path;
};

// A listing gives bare names, which the flat scan puts in the slot as they are.
FoundFile FoundByFlatScan(const std::string& folder, std::string_view text) {
  std::string name;
  for (const char c : text)
    if (c != kPathSeparator) name += c;
  return {name, folder + name};
}

// The subfolder walk puts full paths in the slots, each from a folder that ends with the
// separator, starting at the root when the search folder is empty.
FoundFile FoundBySubfolderScan(const std::string& folder, std::string_view below) {
  std::string path = folder;
  if (path.empty() || path.back() != kPathSeparator) path += kPathSeparator;
  path += below;
  return {path, path};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const bool bySubfolderScan = input.Byte() & 1;
  std::string folder(input.Until('\n'));
  // A chosen folder always ends with the separator; before any choice it is empty.
  if (!folder.empty() && folder.back() != kPathSeparator) folder += kPathSeparator;
  const std::string_view below = input.Rest();
  // A listing never gives an empty name.
  if (below.empty()) return 0;
  const FoundFile found =
      bySubfolderScan ? FoundBySubfolderScan(folder, below) : FoundByFlatScan(folder, below);
  if (found.slotText.empty()) return 0;

  const std::string shown = DisplayedPath(found.slotText, folder);

  Require(RowFilePath(folder, shown) == found.path,
          "the shown path joined with its folder names the file that was searched");
  const std::string holdingFolder = found.path.substr(0, found.path.rfind(kPathSeparator) + 1);
  Require(RowFolderPath(folder, shown) == holdingFolder,
          "the row's folder is the folder that holds the file that was searched");
  return 0;
}
