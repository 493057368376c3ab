// Saves a picture of the window after a real search: a small tree of notes is made in a
// temporary folder, chosen through the folder button, searched with subfolders from the Start
// button, and the window is grabbed once the results are painted. Used by scripts/screenshot.
//
//   velquist_screenshot OUTPUT.png

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

#include "engine/search_state.h"
#include "platform/shell_services.h"
#include "tests/support/screenshot_notes.h"
#include "tests/support/temp_tree.h"
#include "ui/qt/main_window.h"
#include "ui/qt/start_window.h"

namespace {

void Settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velquist_screenshot OUTPUT.png\n");
    return 2;
  }
  QApplication application(argc, argv);
  TempTree scratch;
  for (const auto& [path, text] : kScreenshotNotes) scratch.AddFile("notes/" + path, text);
  const std::string root = scratch.Folder() + "notes";

  InitSearchState();
  std::unique_ptr<MainWindow> window = OpenMainWindow();
  Settle(200);
  ReplaceFolderDialog([&](const std::string&) { return root; });
  window->图形按钮选择->click();
  window->文本查找框->setText(QStringLiteral("TODO"));
  window->选择框_含子目录->setChecked(true);
  window->图形按钮开始->click();
  Settle(300);

  const bool saved = window->grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
  window.reset();
  return saved ? 0 : 1;
}
