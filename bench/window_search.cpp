// Runs one search through the real window, started from its Start button, and prints the
// search's wall seconds and the number of rows, so the window's own cost can be set beside the
// headless driver's figure. Run with QT_QPA_PLATFORM=offscreen on a machine without a display.
//
//   bench_window FOLDER TEXT

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/search_state.h"
#include "engine/window_ops.h"
#include "platform/path_separator.h"
#include "ui/qt/main_window.h"
#include "ui/qt/start_window.h"
#include "ui/start_program.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_window FOLDER TEXT\n");
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != kPathSeparator) folder += kPathSeparator;
  const QString text = QString::fromLocal8Bit(argv[2]);

  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  InitSearchState();
  std::unique_ptr<MainWindow> window = OpenMainWindow();
  // Lets the window show and settle, so the search is not timed with the first paints.
  QEventLoop settle;
  QTimer::singleShot(200, &settle, &QEventLoop::quit);
  settle.exec();

  searchState.searchFolder = folder;
  window->编辑框_目录路径->setText(QString::fromLocal8Bit(folder.c_str()));
  window->文本查找框->setText(text);
  window->选择框_含子目录->setChecked(true);
  window->组合框_最大线程组->setCurrentIndex(4);  // 20 files at once
  window->组合框_单线内存->setCurrentIndex(0);    // 256 KiB blocks

  // The click runs the whole search before it returns.
  const auto start = std::chrono::steady_clock::now();
  window->图形按钮开始->click();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.4f %d\n", seconds, CountResults());
  std::fflush(stdout);
  // Workers may still be running past their report: end as the program does.
  EndProgram(0);
}
