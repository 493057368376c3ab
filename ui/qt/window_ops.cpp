// The window operations on the real window.

#include "ui/window_ops.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <optional>

#include "engine/unsearched_files.h"
#include "ui/control_table.h"
#include "ui/qt/main_window.h"
#include "ui/qt/native_text.h"
#include "ui/qt/rows_mime_data.h"
#include "ui/start_program.h"

namespace {

constexpr qint64 kFullPumpIntervalMs = 10;

MainWindow& Window() {
  Q_ASSERT(mainWindow != nullptr);
  return *mainWindow;
}

QWidget* Control(WindowControl control) { return Window().Control(NameOf(control)); }

}  // namespace

std::string GetSearchText() { return Window().文本查找框->text().toStdString(); }

int32_t GetChoiceIndex(WindowControl dropDown) {
  RequireKind(dropDown, ControlKind::DropDownList, "GetChoiceIndex needs a drop-down list.");
  return static_cast<QComboBox*>(Control(dropDown))->currentIndex();
}

bool IsChecked(WindowControl checkBox) {
  RequireKind(checkBox, ControlKind::CheckBox, "IsChecked needs a check box.");
  return static_cast<QCheckBox*>(Control(checkBox))->isChecked();
}

void SetEnabled(WindowControl control, bool enabled) {
  MainWindow& window = Window();
  QWidget* widget = Control(control);
  if (!enabled && window.focusWidget() == widget)
    if (const std::optional<ControlName> heir = FocusHeirOf(control))
      window.Control(*heir)->setFocus(Qt::OtherFocusReason);
  widget->setEnabled(enabled);
}

void ClearResults() { Window().resultRows->Clear(); }

void AppendResult(const std::string& caption, uint64_t matchOffset) {
  ResultListModel* rows = Window().resultRows;
  if (QThread::currentThread() == rows->thread()) {
    rows->Append(caption, matchOffset);
    return;
  }
  // Served by the window thread's next message processing; the batch wait is woken by the post.
  QMetaObject::invokeMethod(
      rows, [rows, &caption, matchOffset] { rows->Append(caption, matchOffset); },
      Qt::BlockingQueuedConnection);
}

int32_t CountResults() { return Window().resultRows->Count(); }

void SetStatusText(int32_t part, const std::string& text) {
  RequireStatusPart(part);
  Window().statusParts[part]->SetText(Utf8ToQString(text));
}

void ShowUnsearchedNotice(int64_t count, const std::string& tip) {
  MainWindow& window = Window();
  window.statusParts[0]->SetNotice(Utf8ToQString(tip));
  // Keyboard and screen-reader users meet the list first: it says how many were not searched.
  window.超级列表框_结果列表->setAccessibleDescription(
      count > 0 ? Utf8ToQString(UnsearchedCountText(count)) : QString());
}

void PumpMessages() {
  // Rows and clicks already posted are served at every call. Polling the window system costs
  // more than the rest of a pump, and a scan pumps after every file it places, so that poll runs
  // at most once per kFullPumpIntervalMs: a delay no user can notice.
  QCoreApplication::sendPostedEvents();
  static QElapsedTimer sinceFullPump;
  if (sinceFullPump.isValid() && sinceFullPump.elapsed() < kFullPumpIntervalMs) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  sinceFullPump.start();
}

void WaitForWorkerReport(int32_t maxMilliseconds) {
  MainWindow& window = Window();
  window.batchWaitTimer.start(maxMilliseconds, Qt::PreciseTimer, &window);
  // Returns once anything was handled: the timer, a row handed over, or a worker's wake-up.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  window.batchWaitTimer.stop();
}

void WakeWorkerWait() {
  // Thread-safe by Qt's contract; the dispatcher lives as long as the window's thread.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(qApp->thread()))
    dispatcher->wakeUp();
}

void SoundBeep() { QApplication::beep(); }

// Qt reaches no sign of a running task on a window's entry that Linux desktops share.
void ShowSearchRunning() {}

void ShowSearchEnded() {
  MainWindow& window = Window();
  if (!window.isActiveWindow()) window.askForAttention(&window);
}

void ShowFatalError(const std::string& message) {
  QMessageBox::critical(mainWindow, QStringLiteral("Velquist"), Utf8ToQString(message));
  EndProgram(1);
}

bool IsEnabled(WindowControl control) { return Control(control)->isEnabled(); }

int32_t GetCurrentResultIndex() {
  const QModelIndex current = Window().超级列表框_结果列表->currentIndex();
  return current.isValid() ? current.row() : -1;
}

std::vector<int32_t> GetSelectedResultIndexes() {
  std::vector<int32_t> rows;
  for (const QModelIndex& index : Window().超级列表框_结果列表->selectionModel()->selectedRows())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::string GetResultCaption(int32_t row) { return Window().resultRows->Caption(row); }

uint64_t GetResultMatchOffset(int32_t row) { return Window().resultRows->MatchOffset(row); }

void SetFolderBoxText(const std::string& nativePath) {
  Window().编辑框_目录路径->setText(NativeToQString(nativePath));
}

void PopupResultMenu() { Window().操作->exec(QCursor::pos()); }

void PopupResultMenuAtRow(int32_t row) {
  MainWindow& window = Window();
  ResultListView* list = window.超级列表框_结果列表;
  const QModelIndex index = list->model()->index(row, 0);
  list->scrollTo(index);
  // A row scrolled partly out of sight still puts the menu at the list's visible edge.
  const QRect visible = list->viewport()->rect();
  const QPoint lowerLeft = list->visualRect(index).bottomLeft();
  const QPoint at(std::clamp(lowerLeft.x(), visible.left(), visible.right()),
                  std::clamp(lowerLeft.y(), visible.top(), visible.bottom()));
  // The keys that opened it are ready to choose: Enter takes the first item.
  window.操作->setActiveAction(window.操作->actions().constFirst());
  // The menu keeps itself on the screen.
  window.操作->exec(list->viewport()->mapToGlobal(at));
}

void SetClipboardRows(const HandedRows& rows) {
  // The clipboard takes the data over.
  QGuiApplication::clipboard()->setMimeData(new RowsMimeData(rows));
}
