#pragma once

#include <QTableView>

// The report list of results: one column under a header, whole rows selected. A table view,
// because it takes in appended rows without laying out every row again, and rows appended below
// the visible ones repaint only the scroll bar. It makes the row under a right press current
// before it reports the press, so the menu acts on the row pointed at. Several rows may be selected
// for copying; the current row alone is the menu's.
class ResultListView : public QTableView {
  Q_OBJECT

 public:
  using QTableView::QTableView;
  // Lays out the rows appended since the last layout now, repainting only what they change.
  void LayOutAppendedRows();
  void doItemsLayout() override;
  void reset() override;
  bool event(QEvent* event) override;

 signals:
  void rightPressed();
  // Shift+F10 or the Menu key: the menu is asked for at the current row.
  void menuKeyPressed();
  // Enter on the list: the current row is to be opened.
  void enterPressed();
  // The copy key (Ctrl+C): the selected rows' paths go to the clipboard.
  void copyPressed();
  // A key made another row current.
  void currentMovedByKey();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;

 private:
  // The first row appended since the last layout; -1 when the rows changed otherwise or not.
  int firstAppendedRow_ = -1;
  // The appended rows were laid out already; the delayed layout the insertion scheduled has
  // nothing left to do.
  bool appendedRowsLaidOut_ = false;
};
