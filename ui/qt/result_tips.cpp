#include "ui/qt/result_tips.h"

#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

#include "ui/qt/native_text.h"
#include "ui/qt/result_list_model.h"
#include "ui/qt/result_list_view.h"

ResultTips::ResultTips(ResultListView* list, ResultListModel* rows)
    : QObject(list),
      list_(list),
      rows_(rows),
      // Posted to the window's thread; once this object is gone the reader calls nothing.
      reader_([this] {
        QMetaObject::invokeMethod(
            this, [this] { OnArrived(); }, Qt::QueuedConnection);
      }) {
  list_->viewport()->installEventFilter(this);
  keyboardDelay_.setSingleShot(true);
  connect(&keyboardDelay_, &QTimer::timeout, this, [this] { OnKeyboardDelayOver(); });
  connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { Read(current.row(), Place::Nowhere); });
  // The rows are gone: no tip read for them may land on the rows of the next search.
  connect(rows_, &QAbstractItemModel::modelReset, this, [this] {
    Read(-1, Place::Nowhere);
    QToolTip::hideText();
  });
  connect(list_, &ResultListView::currentMovedByKey, this, [this] {
    place_ = Place::BesideRow;
    keyboardDelay_.start(list_->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay));
  });
}

bool ResultTips::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int row = list_->indexAt(help->pos()).row();
    if (row < 0) {
      QToolTip::hideText();
      return true;
    }
    pointer_ = help->globalPos();
    Read(row, Place::AtPointer);
    return true;
  }
  if (event->type() == QEvent::Leave && place_ == Place::AtPointer) {
    reader_.Cancel();
    place_ = Place::Nowhere;
  }
  return QObject::eventFilter(watched, event);
}

void ResultTips::Read(int row, Place place) {
  keyboardDelay_.stop();
  wantedRow_ = row;
  place_ = place;
  arrived_ = false;
  reader_.Read(row);
}

void ResultTips::OnArrived() {
  const std::optional<RowTip> tip = reader_.Take();
  if (!tip || tip->row != wantedRow_) return;
  rows_->SetTip(tip->row, tip->text);
  arrived_ = true;
  if (place_ == Place::AtPointer || (place_ == Place::BesideRow && !keyboardDelay_.isActive()))
    Show();
}

void ResultTips::OnKeyboardDelayOver() {
  if (arrived_) Show();
}

void ResultTips::Show() {
  const QModelIndex index = rows_->index(wantedRow_, 0);
  // Escaped, as a file's line may hold what Qt would take for markup; on two lines that never wrap.
  const QString shown = QStringLiteral("<p style='white-space:pre'>") +
                        NativeToQString(rows_->Caption(wantedRow_)).toHtmlEscaped() +
                        QStringLiteral("<br>") + rows_->Tip(wantedRow_).toHtmlEscaped() +
                        QStringLiteral("</p>");
  if (place_ == Place::AtPointer) {
    QToolTip::showText(pointer_, shown, list_->viewport(), list_->visualRect(index));
  } else {
    const QRect row = list_->visualRect(index);
    QToolTip::showText(list_->viewport()->mapToGlobal(row.bottomLeft()), shown, list_->viewport());
  }
  place_ = Place::Nowhere;
}
