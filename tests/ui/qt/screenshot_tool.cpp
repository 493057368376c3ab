// Saves a picture of the window after a real search: a small tree of notes is made in a
// temporary folder, chosen through the folder button, searched with subfolders from the Start
// button, a row is reached with the arrow key so that its tip shows, and the window is grabbed
// with the tip over it. Used by scripts/screenshot.
//
//   velquist_screenshot OUTPUT.png

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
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

  // The arrow key down to the second row: its tip shows beside it after the tip delay.
  ResultListView* list = window->超级列表框_结果列表;
  list->setFocus();
  list->setCurrentIndex(list->model()->index(0, 0));
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(list, &down);
  Settle(1500);

  // The tip is a window of its own, painted over the window's picture where it stands.
  QPixmap picture = window->grab();
  for (QWidget* tip : QApplication::topLevelWidgets()) {
    if (!tip->inherits("QTipLabel") || !tip->isVisible()) continue;
    QPainter painter(&picture);
    painter.drawPixmap(window->mapFromGlobal(tip->pos()), tip->grab());
  }
  const bool saved = picture.save(QString::fromLocal8Bit(argv[1]), "PNG");
  window.reset();
  return saved ? 0 : 1;
}
