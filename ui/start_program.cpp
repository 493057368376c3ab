#include "ui/start_program.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "engine/search_state.h"
#include "ui/main_window.h"
#include "ui/maker_web_page.h"
#include "ui/shell_services.h"
#include "ui/window_ops.h"

void StartProgram() {
  InitSearchState();
  std::at_quick_exit(FreeSearchState);
  // The program takes no command line; Qt still wants a program name.
  static int argc = 1;
  static char programName[] = "velquist";
  static char* argv[] = {programName, nullptr};
  // Never destroyed: the process ends through EndProgram, past every destructor.
  auto* application = new QApplication(argc, argv);
  std::unique_ptr<MainWindow> window = CreateMainWindow();
  application->exec();
  EndProgram(0);
}

void EndProgram(int exitCode) {
  std::fflush(nullptr);
  std::quick_exit(exitCode);
}

std::unique_ptr<MainWindow> CreateMainWindow() {
  auto window = std::make_unique<MainWindow>();
  OnWindowCreated();
  window->show();
  return window;
}

void OnWindowCreated() {
  // Visual styles: Qt draws the standard controls in the platform's theme by itself.
  searchState.searchLock = CreateSearchLock();
  SetStatusText(0, "  先设置要搜索的文件夹！@@。");
  SetEnabled(WindowControl::文本查找框, true);
}

void OnWindowCloseQuery() {
  OpenWebPage(MakerWebPageUrl().toString());
  EndProgram(0);
}
