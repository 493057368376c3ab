#include "ui/qt/result_list_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

void ResultListView::LayOutAppendedRows() {
  if (firstAppendedRow_ < 0) return;
  const int first = std::exchange(firstAppendedRow_, -1);
  appendedRowsLaidOut_ = true;
  updateGeometries();
  const int top = rowViewportPosition(first);
  if (top < viewport()->height())
    viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
}

void ResultListView::doItemsLayout() {
  // The insertion scheduled this layout; rows appended at the end need only their own.
  if (firstAppendedRow_ >= 0) {
    LayOutAppendedRows();
    appendedRowsLaidOut_ = false;
    return;
  }
  if (std::exchange(appendedRowsLaidOut_, false)) return;
  QTableView::doItemsLayout();
}

void ResultListView::reset() {
  firstAppendedRow_ = -1;
  appendedRowsLaidOut_ = false;
  QTableView::reset();
}

void ResultListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  if (firstAppendedRow_ < 0) firstAppendedRow_ = start;
  QTableView::rowsInserted(parent, start, end);
}

bool ResultListView::event(QEvent* event) {
  // The platform's menu request from the keyboard: the right-press menu stays with the press, so
  // the policy that turns those away is passed by.
  if (event->type() == QEvent::ContextMenu &&
      static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
    emit menuKeyPressed();
    return true;
  }
  return QTableView::event(event);
}

void ResultListView::keyPressEvent(QKeyEvent* event) {
  // The view would copy the current cell's text alone, and report Enter to the window as well.
  if (event->matches(QKeySequence::Copy)) {
    emit copyPressed();
    return;
  }
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
      (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
    emit menuKeyPressed();
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    emit enterPressed();
    return;
  }
  const QModelIndex current = currentIndex();
  QTableView::keyPressEvent(event);
  if (currentIndex() != current && currentIndex().isValid()) emit currentMovedByKey();
}

void ResultListView::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  if (event->button() == Qt::RightButton) emit rightPressed();
}
