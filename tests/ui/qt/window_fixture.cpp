/*
 * Drives the real window as a user would, with clicks, key presses, input-method text and drops,
 * and reads back what it shows. Helpers that take a window expect one opened by OpenWindow, which
 * also renews the search state behind the result list. The folder dialog and the shell launcher
 * are global hooks: each is swapped for the test's own and put back afterwards.
 */
#include "tests/ui/qt/window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "engine/search_state.h"
#include "ui/qt/start_window.h"
#include "ui/window_ops.h"

OpenWindow::OpenWindow() {
  // The state comes first, so the window never opens on the rows of an earlier test.
  InitSearchState();
  window_ = OpenMainWindow();
  if (!QTest::qWaitForWindowExposed(window_.get())) qFatal("the window was never exposed");
}

OpenWindow::~OpenWindow() { window_.reset(); }

CommandLog::CommandLog() {
  // The launcher captures `this`, so the log must not move while installed. Nested logs must end
  // in reverse order, or an outdated launcher is put back. Returning true reports the launch as
  // taken.
  previous_ = ReplaceShellLauncher([this](const ShellLaunch& launch) {
    commands_.push_back(launch);
    return true;
  });
}

CommandLog::~CommandLog() { ReplaceShellLauncher(previous_); }

QString ChooseFolder(MainWindow& window, const QString& answer) {
  QString shownTitle;
  const FolderDialog previous = ReplaceFolderDialog([&](const std::string& title) {
    shownTitle = QString::fromStdString(title);
    return answer.toStdString();
  });
  // The click is handled before mouseClick returns, so the dialog can be restored right after; its
  // lambda refers to locals of this call.
  QTest::mouseClick(window.图形按钮选择, Qt::LeftButton);
  ReplaceFolderDialog(previous);
  return shownTitle;
}

std::vector<std::string> ResultCaptions() {
  std::vector<std::string> captions;
  for (int32_t row = 0; row < CountResults(); ++row) captions.push_back(GetResultCaption(row));
  return captions;
}

void SearchFromControls(MainWindow& window, const QString& text, bool includeSubfolders,
                        int threadCountIndex) {
  window.文本查找框->clear();
  bool latin1 = true;
  // The limit is ASCII: "é" (0xE9) already sends the whole text as one commit. Empty text types
  // nothing.
  for (QChar c : text) latin1 = latin1 && c.unicode() < 0x80;
  if (latin1) {
    QTest::keyClicks(window.文本查找框, text);
  } else {
    // How CJK text arrives from an input method: one committed string.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(window.文本查找框, &commit);
  }
  // A click toggles the box, so it is sent only when the tick differs.
  if (window.选择框_含子目录->isChecked() != includeSubfolders)
    QTest::mouseClick(window.选择框_含子目录, Qt::LeftButton);
  window.组合框_最大线程组->setCurrentIndex(threadCountIndex);
  QTest::mouseClick(window.图形按钮开始, Qt::LeftButton);
}

void SearchIn(MainWindow& window, const QString& folder) {
  ChooseFolder(window, folder);
  SearchFromControls(window, QString(), false);
}

QString StatusText(MainWindow& window, int part) { return window.statusParts[part]->Text(); }

int SummaryCount(const QString& part0) {
  static const QRegularExpression summary(
      QStringLiteral("^  搜索完毕，总耗时\\d+毫秒。找到文件总数(\\d+)$"));
  // The pattern is anchored at both ends, so a summary with anything added gives -1, while one
  // that found nothing gives 0.
  const auto match = summary.match(part0);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void MakeCurrent(MainWindow& window, int row) {
  // Rows not yet announced may be unknown to the model, whose index for them would be invalid.
  window.resultRows->AnnounceRows();
  QTableView* list = window.超级列表框_结果列表;
  list->setCurrentIndex(list->model()->index(row, 0));
}

Qt::DropAction DropOn(QWidget* widget, const QMimeData& data, Qt::DropActions offered) {
  QWidget* target = widget;
  while (target != nullptr && !target->acceptDrops()) target = target->parentWidget();
  if (target == nullptr) return Qt::IgnoreAction;
  // Drop events carry positions in the receiver's own coordinates, and the receiver may be an
  // ancestor of `widget`.
  const QPoint at = widget->mapTo(target, widget->rect().center());
  QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return Qt::IgnoreAction;
  QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}
