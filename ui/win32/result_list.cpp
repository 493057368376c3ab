/*
 * Keeps the rows in a vector indexed by row number and the tips in a map under the same numbers.
 * Append touches the vector alone; AnnounceRows later sends the view the new count, and the view
 * fetches texts through FillDisplayInfo. Clear empties both stores together, so an old tip cannot
 * pass to a new row with its number.
 */
#include "ui/win32/result_list.h"

#include <algorithm>

#include "platform/win32/utf16.h"

void ResultList::Append(const ListedRow& row) { rows_.push_back(row); }

void ResultList::Clear() {
  rows_.clear();
  tips_.clear();
  // At once, not at the next frame: the view must never ask for a row that is gone.
  announced_ = 0;
  if (view_ != nullptr) SendMessageW(view_, LVM_DELETEALLITEMS, 0, 0);
}

std::string ResultList::Caption(int32_t row) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return std::string();
  return rows_[static_cast<size_t>(row)].caption;
}

uint64_t ResultList::MatchOffset(int32_t row) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return 0;
  return rows_[static_cast<size_t>(row)].matchOffset;
}

void ResultList::SetTip(int32_t row, std::string tip) {
  if (row >= 0 && static_cast<size_t>(row) < rows_.size()) tips_[row] = std::move(tip);
}

std::string ResultList::Tip(int32_t row) const {
  const auto found = tips_.find(row);
  return found == tips_.end() ? std::string() : found->second;
}

bool ResultList::AnnounceRows() {
  const int32_t total = Count();
  // With no view attached announced_ stays as it is, so the first call after Attach still reports
  // those rows.
  if (total == announced_ || view_ == nullptr) return false;
  announced_ = total;
  // Only rows in view are repainted, and the view keeps its scroll position.
  SendMessageW(view_, LVM_SETITEMCOUNT, static_cast<WPARAM>(total),
               LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  return true;
}

void ResultList::FillDisplayInfo(NMLVDISPINFOW& request) const {
  LVITEMW& item = request.item;
  if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0) return;
  const std::wstring text = ToUtf16(Caption(item.iItem));
  // One place is kept for the terminator: a cchTextMax of 10 copies at most 9 units, and 1 leaves
  // just the terminator.
  const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
  std::copy_n(text.data(), length, item.pszText);
  item.pszText[length] = L'\0';
}
