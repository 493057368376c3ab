#pragma once

#include <windows.h>

#include <memory>

#include "ui/row_tip_reader.h"

class ResultList;

// Posted to MainWindow when a row's tip has been read, and its timer for a row reached by key.
inline constexpr UINT kRowTipArrivedMessage = WM_APP + 1;
inline constexpr UINT_PTR kKeyboardTipTimer = 2;

// The tips of the result rows, read off the window's thread: a row under the resting pointer shows
// its path and below it its tip; a row reached with the keyboard shows the same beside itself after
// the usual tip delay; and each row's tip is its MSAA description (child id = row + 1).
class ResultTips {
 public:
  // Makes the tip window over `list`, whose rows `rows` holds; `owner` gets kRowTipArrivedMessage
  // and kKeyboardTipTimer, and hands them to OnArrived and OnKeyboardDelayOver.
  void Attach(HWND owner, HWND list, ResultList* rows);
  HWND TipWindow() const { return tip_; }
  // The window moved to a monitor of another DPI.
  void OnDpiChanged(UINT dpi);

  // From the list: the pointer moved, rested or left (points in the list's client area), a row
  // became current, and a key made it so.
  void OnPointerMoved(POINT point);
  void OnPointerRested(POINT point);
  void OnPointerLeft();
  void OnCurrentChanged(int row);
  void OnKeyMovedCurrent();
  void OnArrived();
  void OnKeyboardDelayOver();
  // The rows are gone: nothing shows, and no tip read for them arrives.
  void OnRowsCleared();
  // Nothing shows, and nothing will for a read the pointer or a key asked for.
  void Hide();

 private:
  enum class Place { Nowhere, AtPointer, BesideRow };

  int RowAt(POINT point) const;
  void Read(int row, Place place);
  void Show();

  HWND owner_ = nullptr;
  HWND list_ = nullptr;
  HWND tip_ = nullptr;
  ResultList* rows_ = nullptr;
  std::unique_ptr<RowTipReader> reader_;
  int wantedRow_ = -1;
  Place place_ = Place::Nowhere;
  POINT pointer_{};
  // The tip of wantedRow_ arrived since it was asked for; the keyboard's delay is over.
  bool arrived_ = false;
  bool delayOver_ = false;
  // The row whose tip shows, -1 for none.
  int shownRow_ = -1;
};
