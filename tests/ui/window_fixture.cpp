/*
 * Drives the Qt window for tests: opening it sets up the search state first, then clicks and typed
 * text go to its real widgets, while results and status texts are read back. The folder dialog and
 * the command starter are replaced through hooks shared by the whole program, so whoever installs
 * one must also take it out.
 */
#include "tests/ui/window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "engine/search_state.h"
#include "ui/start_program.h"
#include "ui/window_ops.h"

OpenWindow::OpenWindow() {
  InitSearchState();
  window_ = CreateMainWindow();
  if (!QTest::qWaitForWindowExposed(window_.get())) qFatal("the window was never exposed");
}

OpenWindow::~OpenWindow() {
  window_.reset();
  ReplaceFolderDialog(nullptr);
}

CommandLog::CommandLog() {
  ReplaceCommandStarter([this](const DetachedCommand& command) { commands_.push_back(command); });
}

// The installed starter holds `this`, so it must not outlive the log.
CommandLog::~CommandLog() { ReplaceCommandStarter(nullptr); }

QString ChooseFolder(MainWindow& window, const QString& answer) {
  QString shownTitle;
  // The lambda refers to locals, hence the reset before returning; the title stays null if the
  // click opens no dialog.
  ReplaceFolderDialog([&](const QString& title) {
    shownTitle = title;
    return answer;
  });
  QTest::mouseClick(window.图形按钮选择, Qt::LeftButton);
  ReplaceFolderDialog(nullptr);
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
  // One character from 0x80 up, such as é (0xE9), sends the whole text as a commit.
  for (QChar c : text) latin1 = latin1 && c.unicode() < 0x80;
  if (latin1) {
    QTest::keyClicks(window.文本查找框, text);
  } else {
    // How CJK text arrives from an input method: one committed string.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(window.文本查找框, &commit);
  }
  // A click toggles the box, so it is sent only when the state differs.
  if (window.选择框_含子目录->isChecked() != includeSubfolders)
    QTest::mouseClick(window.选择框_含子目录, Qt::LeftButton);
  window.组合框_最大线程组->setCurrentIndex(threadCountIndex);
  QTest::mouseClick(window.图形按钮开始, Qt::LeftButton);
}

QString StatusText(MainWindow& window, int part) { return window.statusParts[part]->Text(); }
