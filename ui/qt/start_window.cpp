// The window's part of start-up: creating and showing MainWindow and running Qt's event loop.

#include "ui/qt/start_window.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "platform/shell_services.h"
#include "ui/qt/main_window.h"
#include "ui/qt/native_text.h"
#include "ui/start_program.h"
#include "ui/window_ops.h"

namespace {

std::string AskForFolder(const std::string& title) {
  const QString chosen = QFileDialog::getExistingDirectory(mainWindow, Utf8ToQString(title),
                                                           QString(), QFileDialog::ShowDirsOnly);
  return QStringToNative(QDir::toNativeSeparators(chosen));
}

}  // namespace

std::unique_ptr<MainWindow> OpenMainWindow() {
  auto window = std::make_unique<MainWindow>();
  // The system has no folder dialog of its own here: the toolkit's stands in.
  ReplaceFolderDialog(AskForFolder);
  OnWindowCreated();
  window->show();
  return window;
}

// Qt draws the standard controls in the platform's theme by itself.
void EnableVisualStyles() {}

void CreateMainWindow() {
  // Never destroyed: the process ends through EndProgram, past every destructor.
  OpenMainWindow().release();
}

void RunMessageLoop() { QApplication::exec(); }

// The window system hears of it before hide() returns.
void HideMainWindow() {
  if (mainWindow != nullptr) mainWindow->hide();
}
