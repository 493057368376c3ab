#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct RowTip {
  int32_t row;
  // UTF-8, as RowTipText gives it.
  std::string text;
};

// Reads the tips of result rows off the window's thread, one row at a time: asking for another row
// cancels the read before, and a tip that still arrives for it is dropped. A file that hangs holds
// only the thread that reads it.
class RowTipReader {
 public:
  // `arrived` runs on a reading thread when a tip is ready to be taken; the window wakes its own
  // thread from it. It never runs once the reader is destroyed.
  explicit RowTipReader(std::function<void()> arrived);
  ~RowTipReader();
  RowTipReader(const RowTipReader&) = delete;
  RowTipReader& operator=(const RowTipReader&) = delete;

  // Window's thread: starts reading the tip of `row` of the result list, from the file the row
  // names, at its match offset, for the text of the search that listed it. A row that is not in
  // the list only cancels.
  void Read(int32_t row);
  // Window's thread: the read under way ends, and no tip arrives until the next Read.
  void Cancel();
  // Window's thread: the tip of the row last read, once it has arrived; only once.
  std::optional<RowTip> Take();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};
