#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

#include "ui/row_tip_reader.h"

class ResultListModel;
class ResultListView;

// The tips of the result rows, read off the window's thread: a row under the resting pointer shows
// its path and below it its tip; a row reached with the keyboard shows the same beside itself after
// the usual tip delay; and the current row's tip is its description for screen readers.
class ResultTips : public QObject {
  Q_OBJECT

 public:
  ResultTips(ResultListView* list, ResultListModel* rows);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Place { Nowhere, AtPointer, BesideRow };

  // Reads the tip of `row`, to be shown at `place` once it arrives.
  void Read(int row, Place place);
  void OnArrived();
  void OnKeyboardDelayOver();
  void Show();

  ResultListView* list_;
  ResultListModel* rows_;
  RowTipReader reader_;
  int wantedRow_ = -1;
  Place place_ = Place::Nowhere;
  QPoint pointer_;
  // The tip of wantedRow_ arrived since it was asked for.
  bool arrived_ = false;
  QTimer keyboardDelay_;
};
