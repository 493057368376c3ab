#include "ui/result_actions.h"

#include <string>
#include <vector>

#include "engine/search_state.h"
#include "platform/path_separator.h"
#include "platform/shell_services.h"
#include "ui/window_ops.h"

namespace {

// Every row in the list comes from the last search that ran, so it is joined with that search's
// folder, never with one chosen since.
std::string FullPathOf(int32_t row) {
  return RowFilePath(searchState.scannedFolder, GetResultCaption(row));
}

void RunOnCurrentFile(ShellAction action) {
  const int32_t row = GetCurrentResultIndex();
  if (row == -1) return;
  ShellRun(action, FullPathOf(row));
}

}  // namespace

void OnResultRightDown() { PopupResultMenu(); }

void OnResultCurrentChanged() { SetStatusText(0, GetResultCaption(GetCurrentResultIndex())); }

void OnOpenDefault() { RunOnCurrentFile(ShellAction::Default); }

void OnOpenEditor() { RunOnCurrentFile(ShellAction::Edit); }

void OnExploreFolder() {
  const int32_t row = GetCurrentResultIndex();
  if (row == -1) return;
  ShellRun(ShellAction::Explore, RowFolderPath(searchState.scannedFolder, GetResultCaption(row)));
}

void OnCopyResultPaths() {
  const std::vector<int32_t> rows = GetSelectedResultIndexes();
  if (rows.empty()) return;
  std::string lines;
  for (const int32_t row : rows) {
    if (!lines.empty()) lines += '\n';
    lines += FullPathOf(row);
  }
  SetClipboardText(lines);
}

std::string RowFilePath(const std::string& scannedFolder, const std::string& rowText) {
  return scannedFolder + rowText;
}

std::string RowFolderPath(const std::string& scannedFolder, const std::string& rowText) {
  const size_t lastSeparator = rowText.rfind(kPathSeparator);
  return lastSeparator == std::string::npos ? scannedFolder
                                            : scannedFolder + rowText.substr(0, lastSeparator + 1);
}
