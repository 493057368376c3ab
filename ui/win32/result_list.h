#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A row as a worker lists it: the native path, and the byte offset of the first match in its file.
struct ListedRow {
  std::string caption;
  uint64_t matchOffset;
};

// The rows of 超级列表框_结果列表: native paths held here and shown by a virtual (LVS_OWNERDATA)
// list view, which asks for the text of the rows it paints only; with each its match offset and,
// once read, its tip, which screen readers get as its description. A row counts from the moment it
// is appended; the view hears of new rows at most once per frame, because telling it of each row
// makes it lay itself out and repaint for every row.
class ResultList {
 public:
  void Attach(HWND listView) { view_ = listView; }

  // Window's thread only.
  void Append(const ListedRow& row);
  void Clear();
  int32_t Count() const { return static_cast<int32_t>(rows_.size()); }
  // The empty text when `row` names no row.
  std::string Caption(int32_t row) const;
  // 0 when `row` names no row.
  uint64_t MatchOffset(int32_t row) const;
  // The tip last read for `row` (UTF-8); the empty text before the first.
  void SetTip(int32_t row, std::string tip);
  std::string Tip(int32_t row) const;
  // What screen readers hear of the list itself (how many files were not searched); UTF-8.
  void SetDescription(std::string description) { description_ = std::move(description); }
  const std::string& Description() const { return description_; }
  // Tells the view of every row appended since the last call; false when there were none.
  bool AnnounceRows();
  // Answers the view's LVN_GETDISPINFOW for a row it paints.
  void FillDisplayInfo(NMLVDISPINFOW& request) const;

 private:
  HWND view_ = nullptr;
  std::vector<ListedRow> rows_;
  std::unordered_map<int32_t, std::string> tips_;
  std::string description_;
  // How many rows the view knows of; rows_ may be ahead of it until the next frame, never behind.
  int32_t announced_ = 0;
};
