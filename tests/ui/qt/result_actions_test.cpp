// The result list's menu actions: what exactly is handed to the desktop, recorded, never started.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "engine/search_state.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/window_ops.h"

// Checks which program and arguments each menu action passes to the desktop for the current row. A
// test fills the list either by hand with made-up captions or by a real search in a temporary
// tree, makes a row current, triggers the action and compares what CommandLog recorded with an
// expected ShellLaunch. The log has to exist before the action is triggered, and its size is
// checked before its first entry is read. Tests that depend on the desktop's text editor first
// redirect the environment through DesktopSettings, which puts the old values back at scope end.
class ResultActionsTest : public QObject {
  Q_OBJECT
 private slots:
  void menuItemsHandTheRightTargetToTheShell_data();
  void menuItemsHandTheRightTargetToTheShell();
  void withoutCurrentRowMenuItemsDoNothing();
  void rowsKeepTheFolderOfTheSearchThatListedThem();
  void currentRowCaptionShowsInStatusBar();
  void rightPressMakesPointedRowCurrentThenPopsUpMenu();
};

namespace {

// Desktop settings live in folders of the test's own, so the machine's editor never matters.
class DesktopSettings {
 public:
  DesktopSettings() {
    // Read before the first qputenv below, or the destructor would restore the test's own paths.
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
      saved_.append({name, qgetenv(name)});
    // None of these four folders exists yet. Unless SetTextEditor fills two of them, a lookup
    // finds no settings at all, which is what the rows with an empty editorExec rely on.
    qputenv("XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", (dir_.path() + "/config-dirs").toUtf8());
    qputenv("XDG_DATA_HOME", (dir_.path() + "/data").toUtf8());
    qputenv("XDG_DATA_DIRS", (dir_.path() + "/data-dirs").toUtf8());
  }
  ~DesktopSettings() {
    for (const auto& [name, value] : saved_) {
      // qgetenv gives a null array for an unset variable and an empty one for a variable set to
      // nothing, so each returns to exactly the state it had.
      if (value.isNull())
        qunsetenv(name);
      else
        qputenv(name, value);
    }
  }
  // Makes `exec` the desktop's default application for text files.
  void SetTextEditor(const QString& exec) {
    // Opening a file for writing does not create its parent folders, so both must exist before
    // Write runs.
    QDir().mkpath(dir_.path() + "/config");
    QDir().mkpath(dir_.path() + "/data/applications");
    // The first entry names a desktop file that is never written, so the lookup has to pass over
    // it and reach test-editor.desktop.
    Write(dir_.path() + "/config/mimeapps.list",
          "[Default Applications]\ntext/plain=missing.desktop;test-editor.desktop;\n");
    Write(dir_.path() + "/data/applications/test-editor.desktop",
          "[Desktop Entry]\nType=Application\nName=Test editor\nExec=" + exec + "\n");
  }

 private:
  // A failed open ends the whole test program, since the rows after it would be judged against
  // incomplete settings. The file is flushed and closed when `file` goes out of scope.
  static void Write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(text.toUtf8());
  }
  QTemporaryDir dir_;
  QList<QPair<const char*, QByteArray>> saved_;
};

// Converts to UTF-8 std::string, so that expectations written as QString can be compared with a
// recorded launch.
ShellLaunch Launch(const QString& program, const QStringList& arguments) {
  ShellLaunch launch{program.toStdString(), {}};
  for (const QString& argument : arguments) launch.arguments.push_back(argument.toStdString());
  return launch;
}

ShellLaunch XdgOpen(const QString& url) { return Launch(QStringLiteral("xdg-open"), {url}); }

}  // namespace

void ResultActionsTest::menuItemsHandTheRightTargetToTheShell_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("editorExec");
  QTest::addColumn<QString>("program");
  QTest::addColumn<QStringList>("arguments");
  const QString folder = QStringLiteral("/srv/data files/");
  QTest::newRow("open, flat row") << "默认方式打开"
                                  << "a.txt"
                                  << ""
                                  << "xdg-open" << QStringList{"file:///srv/data%20files/a.txt"};
  // The space becomes %20 and the literal percent sign %25, so "b 100%.txt" ends up as
  // "b%20100%25.txt"; the slashes stay as they are.
  QTest::newRow("open, nested row")
      << "默认方式打开"
      << "sub/deep/b 100%.txt"
      << ""
      << "xdg-open" << QStringList{"file:///srv/data%20files/sub/deep/b%20100%25.txt"};
  QTest::newRow("edit, no editor known")
      << "默认编辑器打开"
      << "a.txt"
      << ""
      << "xdg-open" << QStringList{"file:///srv/data%20files/a.txt"};
  // %F stands for a plain file path, so the space in "data files" stays unescaped here, and the
  // option before it remains an argument of its own.
  QTest::newRow("edit, desktop's text editor")
      << "默认编辑器打开"
      << "sub/b.txt"
      << "test-edit --new-window %F"
      << "test-edit" << QStringList{"--new-window", folder + "sub/b.txt"};
  QTest::newRow("explore, flat row") << "浏览所在文件夹"
                                     << "a.txt"
                                     << ""
                                     << "xdg-open" << QStringList{"file:///srv/data%20files/"};
  // Only the part after the last slash is dropped: "sub/deep/b.txt" gives the folder "sub/deep/",
  // not the search root.
  QTest::newRow("explore, nested row")
      << "浏览所在文件夹"
      << "sub/deep/b.txt"
      << ""
      << "xdg-open" << QStringList{"file:///srv/data%20files/sub/deep/"};
  // Each of these characters takes three bytes in UTF-8, and each byte is escaped separately: "目录"
  // becomes six escapes.
  QTest::newRow("CJK names") << "默认方式打开"
                             << "目录/文件.txt"
                             << ""
                             << "xdg-open"
                             << QStringList{
                                    "file:///srv/data%20files/%E7%9B%AE%E5%BD%95/"
                                    "%E6%96%87%E4%BB%B6.txt"};
}

void ResultActionsTest::menuItemsHandTheRightTargetToTheShell() {
  QFETCH(QString, item);
  QFETCH(QString, caption);
  QFETCH(QString, editorExec);
  QFETCH(QString, program);
  QFETCH(QStringList, arguments);
  // Declared ahead of the window, so the redirected environment is in place before the window is
  // built and outlasts it.
  DesktopSettings settings;
  if (!editorExec.isEmpty()) settings.SetTextEditor(editorExec);
  OpenWindow window;
  CommandLog log;
  SearchIn(*window, QStringLiteral("/srv/data files"));
  // Takes row 0, so an action that used the first row instead of the current one would hand over
  // the wrong file.
  AppendResult("other.txt");
  AppendResult(caption.toStdString());
  MakeCurrent(*window, 1);

  // Finds the item by its visible text. If none matched, nothing would be triggered and the count
  // below would fail.
  for (QAction* action : window->操作->actions())
    if (action->text() == item) action->trigger();

  QCOMPARE(log.Commands().size(), size_t(1));
  QCOMPARE(log.Commands()[0], Launch(program, arguments));
}

void ResultActionsTest::withoutCurrentRowMenuItemsDoNothing() {
  OpenWindow window;
  CommandLog log;
  SearchIn(*window, QStringLiteral("/srv/data"));
  AppendResult("a.txt");
  window->resultRows->AnnounceRows();
  // Confirms the precondition: rows are listed, yet none is current.
  QCOMPARE(GetCurrentResultIndex(), -1);
  for (QAction* action : window->操作->actions()) action->trigger();
  QVERIFY(log.Commands().empty());
}

// A folder chosen after the search holds a program of the same name: the row still opens the one
// that was searched.
void ResultActionsTest::rowsKeepTheFolderOfTheSearchThatListedThem() {
  TempTree searched;
  TempTree chosenLater;
  // The same name in both trees leaves the folder as the only difference between the right launch
  // and the wrong one.
  for (TempTree* tree : {&searched, &chosenLater}) tree->AddFile("setup.exe", "needle");
  OpenWindow window;
  CommandLog log;
  ChooseFolder(*window, QString::fromStdString(searched.Folder()));
  SearchFromControls(*window, QStringLiteral("needle"), false);
  QCOMPARE(ResultCaptions(), std::vector<std::string>{"setup.exe"});
  // Changes the chosen folder without searching again, so the row listed above still belongs to
  // the first tree.
  ChooseFolder(*window, QString::fromStdString(chosenLater.Folder()));
  MakeCurrent(*window, 0);
  window->默认方式打开->trigger();
  QCOMPARE(log.Commands().size(), size_t(1));
  const QString searchedFile = QString::fromStdString(searched.Folder() + "setup.exe");
  QCOMPARE(log.Commands()[0], XdgOpen(QUrl::fromLocalFile(searchedFile).toString()));
}

void ResultActionsTest::currentRowCaptionShowsInStatusBar() {
  OpenWindow window;
  AppendResult("a.txt");
  AppendResult("sub/b.txt");
  MakeCurrent(*window, 1);
  QCOMPARE(StatusText(*window, 0), QStringLiteral("sub/b.txt"));
  // Going back to the earlier row shows that the text follows the current row, not the row added
  // last.
  MakeCurrent(*window, 0);
  QCOMPARE(StatusText(*window, 0), QStringLiteral("a.txt"));
}

void ResultActionsTest::rightPressMakesPointedRowCurrentThenPopsUpMenu() {
  OpenWindow window;
  CommandLog log;
  SearchIn(*window, QStringLiteral("/srv"));
  for (const char* caption : {"a.txt", "b.txt", "c.txt"}) AppendResult(caption);
  window->resultRows->AnnounceRows();
  QTableView* list = window->超级列表框_结果列表;
  const QRect rowRect = list->visualRect(list->model()->index(2, 0));
  QAction* chosen = window->浏览所在文件夹;
  QMenu* menu = window->操作;
  // Set up before the press, because the item has to be triggered and the menu closed while the
  // press is being handled; the checks follow directly after it.
  QTimer::singleShot(0, [chosen, menu] {
    chosen->trigger();
    menu->close();
  });
  QTest::mousePress(list->viewport(), Qt::RightButton, {}, rowRect.center());
  QCOMPARE(GetCurrentResultIndex(), 2);
  QCOMPARE(log.Commands().size(), size_t(1));
  // "c.txt" lies directly in the searched folder, so its containing folder is "/srv/" itself.
  QCOMPARE(log.Commands()[0], XdgOpen(QStringLiteral("file:///srv/")));
}

VELQUIST_QT_TEST_MAIN(ResultActionsTest)

#include "result_actions_test.moc"
