#pragma once

// Helpers shared by the window's tests: a freshly opened window per test, the folder dialog
// answered by the test, and a record of what would have been started in the background.

#include <QMimeData>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "platform/shell_services.h"
#include "ui/qt/main_window.h"

// A new search state and a shown MainWindow, as at program start; torn down at scope end.
class OpenWindow {
 public:
  OpenWindow();
  ~OpenWindow();
  MainWindow* operator->() const { return window_.get(); }
  MainWindow& operator*() const { return *window_; }

 private:
  std::unique_ptr<MainWindow> window_;
};

// Records the background programs the window would start, instead of starting them.
class CommandLog {
 public:
  CommandLog();
  ~CommandLog();
  const std::vector<ShellLaunch>& Commands() const { return commands_; }

 private:
  std::vector<ShellLaunch> commands_;
  ShellLauncher previous_;
};

// Clicks 图形按钮选择 with the folder dialog answering `answer` (the empty text: cancel).
// Returns the title the dialog was shown with.
QString ChooseFolder(MainWindow& window, const QString& answer);

// Every row of the result list, in order, as native paths.
std::vector<std::string> ResultCaptions();

// Starts a search from the controls: search text, include-subfolders tick, thread-count item,
// then a click on 图形按钮开始, which returns when the search has ended.
void SearchFromControls(MainWindow& window, const QString& text, bool includeSubfolders,
                        int threadCountIndex = 4);

// Chooses `folder` and searches it for nothing: rows appended next stand for rows it listed.
void SearchIn(MainWindow& window, const QString& folder);

QString StatusText(MainWindow& window, int part);
// The count of files found that a search summary in part 0 reports; -1 for any other text.
int SummaryCount(const QString& part0);

// Shows the rows appended so far and makes `row` the current row, as a click would.
void MakeCurrent(MainWindow& window, int row);

// Hands `data` to the first widget at or above `widget` that takes drops, as the window system
// does with a drag over `widget`, and drops it there unless the drag was refused. Returns the
// action the drop was taken with, Qt::IgnoreAction when it was not taken.
Qt::DropAction DropOn(QWidget* widget, const QMimeData& data,
                      Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
