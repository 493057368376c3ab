#include "ui/start_program.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "engine/search_state.h"
#include "platform/process_privilege.h"
#include "ui/button_face.h"
#include "ui/main_window.h"
#include "ui/maker_web_page.h"
#include "ui/shell_services.h"
#include "ui/window_ops.h"

namespace {

// One painted face of an image button.
struct ButtonFaceRow {
  ImageButton* MainWindow::*button;
  const char* stateName;
  ColourRef fillColour;
  int32_t alpha;
  const char* caption;
  ColourRef captionColour;
  int32_t captionX;
  int32_t captionY;
};

constexpr ColourRef kPink = Rgb(255, 168, 255);
constexpr ColourRef kOrange = Rgb(255, 128, 0);
constexpr ColourRef kYellow = Rgb(255, 255, 0);
constexpr ColourRef kCyan = Rgb(0, 255, 255);

// The tint grows more opaque from normal to hover to pressed; the hover caption moves one pixel
// up and left, the pressed caption one pixel right.
// clang-format off
constexpr ButtonFaceRow kButtonFaces[] = {
    {&MainWindow::图形按钮选择, "正常", kPink, 100, "选择文件夹", kYellow, 37, 11},
    {&MainWindow::图形按钮选择, "点燃", kPink, 200, "选择文件夹", kYellow, 36, 10},
    {&MainWindow::图形按钮选择, "按下", kPink, 230, "选择文件夹", kYellow, 38, 11},
    {&MainWindow::图形按钮开始, "正常", kOrange, 100, "开始", kCyan, 37, 11},
    {&MainWindow::图形按钮开始, "点燃", kOrange, 200, "开始", kCyan, 36, 10},
    {&MainWindow::图形按钮开始, "按下", kOrange, 230, "开始", kCyan, 38, 11},
    {&MainWindow::图形按钮停止, "正常", kOrange, 100, "停止", kCyan, 37, 11},
    {&MainWindow::图形按钮停止, "点燃", kOrange, 200, "停止", kCyan, 36, 10},
    {&MainWindow::图形按钮停止, "按下", kOrange, 230, "停止", kCyan, 38, 11},
};
// clang-format on

}  // namespace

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
  // Neither outcome matters: the program works the same without the privilege or the priority.
  EnableDebugPrivilege();
  SetProcessPriority(kRealtimePriorityClass);
  searchState.searchLock = CreateSearchLock();
  SetStatusText(0, "  先设置要搜索的文件夹！@@。");
  SetEnabled(WindowControl::文本查找框, true);
  LoadFaceBackground(*mainWindow);
  for (const ButtonFaceRow& row : kButtonFaces) {
    PaintButtonFace(*(mainWindow->*row.button), row.fillColour, row.alpha, row.caption,
                    row.captionColour, row.captionX, row.captionY, row.stateName);
  }
  ReleaseFaceBackground();
}

void OnWindowCloseQuery() {
  OpenWebPage(MakerWebPageUrl().toString());
  EndProgram(0);
}
