#include "ui/folder_chooser.h"

#include <string>

#include "engine/search_state.h"
#include "platform/path_separator.h"
#include "platform/shell_services.h"
#include "ui/window_ops.h"

void OnSelectFolderClick() {
  const std::string chosen = BrowseForFolder("Please choose a catalogue");
  // A cancel keeps the folder, the box and part 0 as they were.
  if (chosen.empty()) return;
  ChooseSearchFolder(chosen);
}

void ChooseSearchFolder(const std::string& chosen) {
  std::string folder = chosen;
  if (folder.back() != kPathSeparator) folder += kPathSeparator;
  searchState.searchFolder = folder;
  SetFolderBoxText(chosen);
  SetStatusText(0, folder);
}

void OnSubfoldersClick() { SetStatusText(0, "  请尽量减少搜索范围。文件多的情况下非常慢！"); }

void OnSearchBoxLeftDown() { SetStatusText(0, "  在此输入你要查找的内容，比如 Oxandre"); }
