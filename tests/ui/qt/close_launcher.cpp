// Runs the real program (StartProgram) and then asks its window to close the way a window system
// does, through the platform window: either at once while idle, or in the middle of a search
// started from the controls. Used by the close tests, which watch it as a child process.
//
//   close_launcher idle
//   close_launcher search FOLDER    closes once 20 rows are listed
//   close_launcher stalled FOLDER   closes half a second into a flat search, one file at a time

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <string>

#include "platform/shell_services.h"
#include "ui/qt/main_window.h"
#include "ui/start_program.h"
#include "ui/window_ops.h"

namespace {

std::string mode;
std::string folder;

MainWindow* TheWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<MainWindow*>(widget)) return window;
  return nullptr;
}

void RequestClose(MainWindow* window) {
  std::printf("closing, search running: %d, rows: %d\n", !window->图形按钮开始->isEnabled(),
              CountResults());
  std::fflush(stdout);
  QObject::connect(window->windowHandle(), &QWindow::visibleChanged, [](bool visible) {
    if (visible) return;
    std::printf("window off the screen\n");
    std::fflush(stdout);
  });
  window->windowHandle()->close();
  std::printf("close request ignored\n");
}

void Drive() {
  MainWindow* window = TheWindow();
  if (mode == "idle") {
    RequestClose(window);
    return;
  }
  ReplaceFolderDialog([](const std::string&) { return folder; });
  window->图形按钮选择->click();
  window->文本查找框->setText(QStringLiteral("needle"));
  window->选择框_含子目录->setChecked(mode == "search");
  window->组合框_最大线程组->setCurrentIndex(0);
  // Close once the search is well under way; the check runs from the search's message pumping.
  auto* poll = new QTimer(window);
  if (mode == "search") {
    QObject::connect(poll, &QTimer::timeout, window, [window] {
      if (CountResults() >= 20) RequestClose(window);
    });
    poll->start(5);
  } else {
    poll->setSingleShot(true);
    QObject::connect(poll, &QTimer::timeout, window, [window] { RequestClose(window); });
    poll->start(500);
  }
  window->图形按钮开始->click();
  std::printf("search ended\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  mode = argv[1];
  if (argc > 2) folder = argv[2];
  static int qtArgc = 1;
  new QApplication(qtArgc, argv);
  // Runs once the message loop runs.
  QTimer::singleShot(0, Drive);
  StartProgram();
}
