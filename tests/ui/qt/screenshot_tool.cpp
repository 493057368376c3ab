// Saves a picture of the window after a real search: a small tree of notes is made in a
// temporary folder, chosen through the folder button, searched with subfolders from the Start
// button, and the window is grabbed once the results are painted. Used by scripts/screenshot.
//
//   velquist_screenshot OUTPUT.png

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <utility>

#include "engine/search_state.h"
#include "ui/qt/main_window.h"
#include "platform/shell_services.h"
#include "ui/qt/native_text.h"
#include "ui/qt/start_window.h"

namespace {

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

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
  QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/notes-XXXXXX"));
  const QString root = scratch.filePath(QStringLiteral("notes"));
  const std::pair<const char*, const char*> files[] = {
      {"todo.txt", "TODO: renew the passport\n"},
      {"shopping.txt", "milk, bread\n"},
      {"work/plan.md", "# Plan\nTODO: write the report\n"},
      {"work/meeting-2026-03.txt", "minutes; TODO follow up\n"},
      {"work/old/ideas.txt", "nothing to do here\n"},
      {"travel/packing list.txt", "TODO: charger\n"},
      {"travel/旅行计划.txt", "TODO: 订酒店\n"},
      {"recipes/soup.txt", "carrots, TODO: buy leeks\n"},
  };
  for (const auto& [path, text] : files) Write(root + u'/' + QString::fromUtf8(path), text);

  InitSearchState();
  std::unique_ptr<MainWindow> window = OpenMainWindow();
  Settle(200);
  ReplaceFolderDialog([&](const std::string&) { return QStringToNative(root); });
  window->图形按钮选择->click();
  window->文本查找框->setText(QStringLiteral("TODO"));
  window->选择框_含子目录->setChecked(true);
  window->图形按钮开始->click();
  Settle(300);

  const bool saved = window->grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
  window.reset();
  return saved ? 0 : 1;
}
