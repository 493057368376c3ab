#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/handed_rows.h"

// Shown in part 0 when the system opens nothing for an item of "操作" (a path too long for the
// shell, no program at all, a file gone).
inline constexpr char kShellRefusedHint[] = "  系统未能打开它，可按 Ctrl+C 复制路径。";

// The full path of a row's file: its caption joined with the folder of the search that listed
// it (every row in the list comes from the last search that ran), never with one chosen since.
std::string ResultFilePath(int32_t row);

// Right press on 超级列表框_结果列表: pops up "操作", also when the list is empty.
void OnResultRightDown();
// Shift+F10 or the Menu key in 超级列表框_结果列表: pops up "操作" at the current row; nothing
// without one, since every item needs a row.
void OnResultMenuKey();
// The list's current row changed: its caption in part 0 (empty when there is no current row).
void OnResultCurrentChanged();
// The items of "操作"; each acts on the current row and does nothing without one.
void OnOpenDefault();
void OnOpenEditor();
void OnExploreFolder();
// The rows as they are handed to another program, copied or dragged; `rows` are 0-based rows of
// the result list, in the order they are handed.
HandedRows HandRows(const std::vector<int32_t>& rows);
// Ctrl+C in the result list: the selected rows on the clipboard, as the full path of each, one
// per line, and as the files among them that still exist; nothing changes when no row is
// selected.
void OnCopyResultPaths();

// The file a row names: its text joined with the folder of the search that listed it.
std::string RowFilePath(const std::string& scannedFolder, const std::string& rowText);
// The folder that holds the file a row names, with a final separator.
std::string RowFolderPath(const std::string& scannedFolder, const std::string& rowText);
