/*
 * Turns rows of the result list into paths and passes them to the shell or the clipboard. The menu
 * items take the current row, build a file or folder path from its caption and
 * searchState.scannedFolder, and end in HandToShell; copying takes the selected rows and goes
 * through HandRows. Nothing here puts a separator between folder and caption, so a scannedFolder
 * that is not empty must bring its own.
 */
#include "ui/result_actions.h"

#include <string>
#include <vector>

#include "engine/search_state.h"
#include "platform/path_kind.h"
#include "platform/path_separator.h"
#include "platform/shell_services.h"
#include "ui/window_ops.h"

std::string ResultFilePath(int32_t row) {
  return RowFilePath(searchState.scannedFolder, GetResultCaption(row));
}

namespace {

// A refusal is said, not swallowed: the user clicked and expects something to open.
void HandToShell(ShellAction action, const std::string& path) {
  if (!ShellRun(action, path)) SetStatusText(0, kShellRefusedHint);
}

void RunOnCurrentFile(ShellAction action) {
  const int32_t row = GetCurrentResultIndex();
  if (row == -1) return;
  HandToShell(action, ResultFilePath(row));
}

}  // namespace

void OnResultRightDown() { PopupResultMenu(); }

void OnResultMenuKey() {
  const int32_t row = GetCurrentResultIndex();
  if (row != -1) PopupResultMenuAtRow(row);
}

void OnResultCurrentChanged() { SetStatusText(0, GetResultCaption(GetCurrentResultIndex())); }

void OnOpenDefault() { RunOnCurrentFile(ShellAction::Default); }

void OnOpenEditor() { RunOnCurrentFile(ShellAction::Edit); }

void OnExploreFolder() {
  const int32_t row = GetCurrentResultIndex();
  if (row == -1) return;
  HandToShell(ShellAction::Explore,
              RowFolderPath(searchState.scannedFolder, GetResultCaption(row)));
}

void OnCopyResultPaths() {
  const std::vector<int32_t> rows = GetSelectedResultIndexes();
  if (rows.empty()) return;
  SetClipboardRows(HandRows(rows));
}

std::string RowFilePath(const std::string& scannedFolder, const std::string& rowText) {
  return scannedFolder + rowText;
}

// The cut keeps the separator: with '/' as separator, folder "/data/" and row "a/b.txt", rfind
// gives 1 and the result is "/data/a/". A row without a separator lies directly in the scanned
// folder.
std::string RowFolderPath(const std::string& scannedFolder, const std::string& rowText) {
  const size_t lastSeparator = rowText.rfind(kPathSeparator);
  return lastSeparator == std::string::npos ? scannedFolder
                                            : scannedFolder + rowText.substr(0, lastSeparator + 1);
}

HandedRows HandRows(const std::vector<int32_t>& rows) {
  HandedRows handed;
  for (const int32_t row : rows) {
    const std::string path = ResultFilePath(row);
    // Added before a path, not after it, so the text does not end in a line break.
    if (!handed.text.empty()) handed.text += '\n';
    handed.text += path;
    if (KindOfPath(path) == PathKind::File) handed.files.push_back(path);
  }
  return handed;
}
