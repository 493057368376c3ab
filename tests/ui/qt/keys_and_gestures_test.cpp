// The keys and gestures beyond the buttons and the menu: opening a row, Enter and Esc, dropped
// folders and files, copying rows, tooltips and moving through the controls by keyboard.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <iterator>
#include <string>
#include <vector>

#include "engine/search_state.h"
#include "platform/path_separator.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/window_ops.h"

class KeysAndGesturesTest : public QObject {
  Q_OBJECT
 private slots:
  void doubleClickOrEnterOnARowOpensItAsTheMenuWould_data();
  void doubleClickOrEnterOnARowOpensItAsTheMenuWould();
  void doubleClickBelowTheRowsOpensNothing();
  void enterInTheSearchBoxStartsASearch();
  void enterDuringASearchStartsNoOther();
  void accessiblePressAndEnterStartOneSearch();
  void escapeDuringASearchStopsIt();
  void escapeWhileIdleRequestsNoStop();
  void menuKeysPopUpTheMenuAtTheCurrentRow_data();
  void menuKeysPopUpTheMenuAtTheCurrentRow();
  void menuKeysWithoutCurrentRowPopUpNothing();
  void droppedFolderOrFileChoosesTheFolder_data();
  void droppedFolderOrFileChoosesTheFolder();
  void textDroppedOnTheSearchBoxIsTypedNotChosen();
  void droppedPathsAreNeverTakenAsAMove();
  void copyPutsTheSelectedRowsPathsOnTheClipboard();
  void toolTipsSayWhatTheControlsDo_data();
  void toolTipsSayWhatTheControlsDo();
  void tabMovesThroughTheControlsInTheOrderOfASearch();
  void imageButtonsClickOnSpaceAndEnter();
  void keyboardStartedSearchLeavesTheFocusInTheSearchBox();
};

namespace {

QRect RowRect(MainWindow& window, int row) {
  QTableView* list = window.超级列表框_结果列表;
  return list->visualRect(list->model()->index(row, 0));
}

// The one launch the menu item "默认方式打开" makes for `row`.
ShellLaunch MenuOpenLaunch(MainWindow& window, int row) {
  CommandLog log;
  MakeCurrent(window, row);
  window.默认方式打开->trigger();
  return log.Commands().size() == 1 ? log.Commands()[0] : ShellLaunch{};
}

// Keys go to the focused control of the active window, and Esc is the window's shortcut.
bool Activate(MainWindow& window) {
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

QString RootOf(const TempTree& tree) { return QString::fromStdString(tree.Root().string()); }

// A tree whose search, one file at a time, takes long enough to be stopped midway.
constexpr int kManyFiles = 3000;
// Every 31st file in the root, so that the root's own file pass has something to search.
void AddSpreadFiles(TempTree& tree, int files, int folders) {
  for (int i = 0; i < files; ++i) {
    // Appended piece by piece: GCC 12 warns falsely about "literal" + std::string.
    std::string path = i % 31 == 0 ? "" : "d";
    if (i % 31 != 0) path.append(std::to_string(i % folders)).append("/");
    tree.AddFile(path.append("f").append(std::to_string(i)).append(".txt"), "needle");
  }
}

// Sets up a search of `tree`, one file at a time with subfolders, which takes long enough to be
// acted on midway: the text is typed, Start not yet pressed. False when the window stays inactive.
bool SetUpLongSearch(MainWindow& window, const TempTree& tree) {
  if (!Activate(window)) return false;
  ChooseFolder(window, RootOf(tree));
  QTest::mouseClick(window.选择框_含子目录, Qt::LeftButton);
  window.组合框_最大线程组->setCurrentIndex(0);
  QTest::keyClicks(window.文本查找框, QStringLiteral("needle"));
  return true;
}

QWidget* DropTarget(MainWindow& window, const QString& name) {
  if (name == "result list") return window.超级列表框_结果列表->viewport();
  if (name == "search box") return window.文本查找框;
  if (name == "folder box") return window.编辑框_目录路径;
  return window.状态条1;
}

}  // namespace

void KeysAndGesturesTest::doubleClickOrEnterOnARowOpensItAsTheMenuWould_data() {
  QTest::addColumn<bool>("doubleClick");
  QTest::newRow("double-click") << true;
  QTest::newRow("Enter") << false;
}

void KeysAndGesturesTest::doubleClickOrEnterOnARowOpensItAsTheMenuWould() {
  QFETCH(bool, doubleClick);
  OpenWindow window;
  SearchIn(*window, QStringLiteral("/srv/data files"));
  for (const char* caption : {"a.txt", "sub/b 100%.txt", "目录/文件.txt"}) AppendResult(caption);
  const ShellLaunch menuLaunch = MenuOpenLaunch(*window, 1);
  QCOMPARE(menuLaunch.program, std::string("xdg-open"));
  MakeCurrent(*window, 0);

  CommandLog log;
  QTableView* list = window->超级列表框_结果列表;
  const QPoint row1 = RowRect(*window, 1).center();
  if (doubleClick) {
    // Through the window system's door, which turns the second press into a double-click.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                       list->viewport()->mapTo(&*window, row1));
  } else {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1);
    QTest::keyClick(list, Qt::Key_Return);
  }

  QCOMPARE(GetCurrentResultIndex(), 1);
  QCOMPARE(log.Commands().size(), size_t(1));
  QCOMPARE(log.Commands()[0], menuLaunch);
}

void KeysAndGesturesTest::doubleClickBelowTheRowsOpensNothing() {
  OpenWindow window;
  CommandLog log;
  SearchIn(*window, QStringLiteral("/srv"));
  AppendResult("a.txt");
  window->resultRows->AnnounceRows();
  QTableView* list = window->超级列表框_结果列表;
  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                     list->viewport()->mapTo(&*window, QPoint(20, list->viewport()->height() - 4)));
  QVERIFY(log.Commands().empty());
}

void KeysAndGesturesTest::enterInTheSearchBoxStartsASearch() {
  TempTree tree;
  tree.AddFiles({{"a.txt", "a needle"}, {"b.txt", "nothing"}, {"sub/c.txt", "needle"}});
  OpenWindow window;
  ChooseFolder(*window, RootOf(tree));
  QTest::keyClicks(window->文本查找框, QStringLiteral("needle"));

  // Returns once the search it started has ended.
  QTest::keyClick(window->文本查找框, Qt::Key_Return);

  QCOMPARE(ResultCaptions(), std::vector<std::string>{"a.txt"});
  QCOMPARE(SummaryCount(StatusText(*window, 0)), 1);
  QVERIFY(window->图形按钮开始->isEnabled());
  QVERIFY(!window->图形按钮停止->isEnabled());
}

void KeysAndGesturesTest::enterDuringASearchStartsNoOther() {
  constexpr int kFiles = 300;
  TempTree tree;
  AddSpreadFiles(tree, kFiles, 3);
  OpenWindow window;
  ChooseFolder(*window, RootOf(tree));
  bool searching = false;
  bool stillSearching = false;
  QTimer::singleShot(0, [&] {
    searching = !window->图形按钮开始->isEnabled();
    QTest::keyClick(window->文本查找框, Qt::Key_Return);
    // A search started inside would have run to its end, summary and enabled Start included.
    stillSearching =
        !window->图形按钮开始->isEnabled() && SummaryCount(StatusText(*window, 0)) == -1;
  });
  SearchFromControls(*window, QStringLiteral("needle"), true);

  QVERIFY(searching);
  QVERIFY(stillSearching);
  QCOMPARE(CountResults(), kFiles);
  QCOMPARE(SummaryCount(StatusText(*window, 0)), kFiles);
}

// A screen reader's Press clicks 100 ms later; Enter meanwhile starts the search, which is still
// running when that click arrives on the disabled Start.
void KeysAndGesturesTest::accessiblePressAndEnterStartOneSearch() {
  TempTree tree;
  AddSpreadFiles(tree, kManyFiles, 30);
  OpenWindow window;
  QVERIFY(SetUpLongSearch(*window, tree));
  ImageButton* start = window->图形按钮开始;
  // A search started inside would clear the rows listed so far.
  int clearedLists = 0;
  QObject::connect(window->超级列表框_结果列表->model(), &QAbstractItemModel::modelReset, start,
                   [&] { ++clearedLists; });
  int clicksWhileDisabled = 0;
  QObject::connect(start, &QAbstractButton::clicked, start, [&] {
    if (!start->isEnabled()) ++clicksWhileDisabled;
  });
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(start);
  QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);

  accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Returns once the search it started has ended.
  QTest::keyClick(window->文本查找框, Qt::Key_Return);
  QTest::qWait(200);

  QCOMPARE(clicksWhileDisabled, 1);
  QCOMPARE(clearedLists, 0);
  QVERIFY(start->isEnabled());
  QVERIFY(!window->图形按钮停止->isEnabled());
  QCOMPARE(CountResults(), kManyFiles);
  QCOMPARE(SummaryCount(StatusText(*window, 0)), kManyFiles);
}

void KeysAndGesturesTest::escapeDuringASearchStopsIt() {
  TempTree tree;
  AddSpreadFiles(tree, kManyFiles, 30);
  OpenWindow window;
  QVERIFY(SetUpLongSearch(*window, tree));
  window->文本查找框->setFocus();
  bool searching = false;
  QTimer::singleShot(0, [&] {
    searching = !window->图形按钮开始->isEnabled();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  QTest::keyClick(window->文本查找框, Qt::Key_Return);

  QVERIFY(searching);
  QVERIFY(CountResults() > 0);
  QVERIFY(CountResults() < kManyFiles);
  QCOMPARE(SummaryCount(StatusText(*window, 0)), CountResults());
  QVERIFY(window->图形按钮开始->isEnabled());
  QCOMPARE(searchState.stopRequested, 0);
}

void KeysAndGesturesTest::escapeWhileIdleRequestsNoStop() {
  OpenWindow window;
  QVERIFY(Activate(*window));
  window->文本查找框->setFocus();
  QTest::keyClick(window->文本查找框, Qt::Key_Escape);
  QCOMPARE(searchState.stopRequested, 0);
  QVERIFY(window->图形按钮停止->isEnabled());
}

namespace {

// How a menu key reaches the list: as the key itself, or as the request the platform makes of it.
enum class MenuKey { ShiftF10, MenuKey, KeyboardRequest };

void PressMenuKey(QWidget* list, MenuKey key) {
  switch (key) {
    case MenuKey::ShiftF10: QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier); break;
    case MenuKey::MenuKey: QTest::keyClick(list, Qt::Key_Menu); break;
    case MenuKey::KeyboardRequest: {
      QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), list->mapToGlobal(QPoint()));
      QApplication::sendEvent(list, &request);
      break;
    }
  }
}

}  // namespace

void KeysAndGesturesTest::menuKeysPopUpTheMenuAtTheCurrentRow_data() {
  QTest::addColumn<MenuKey>("key");
  // The key that closes the menu: Esc, or Enter on the item selected at the start.
  QTest::addColumn<int>("closingKey");
  QTest::newRow("Shift+F10, Esc") << MenuKey::ShiftF10 << int(Qt::Key_Escape);
  QTest::newRow("Menu key, Esc") << MenuKey::MenuKey << int(Qt::Key_Escape);
  QTest::newRow("Menu key, Enter") << MenuKey::MenuKey << int(Qt::Key_Return);
  QTest::newRow("platform's keyboard request, Enter")
      << MenuKey::KeyboardRequest << int(Qt::Key_Return);
}

void KeysAndGesturesTest::menuKeysPopUpTheMenuAtTheCurrentRow() {
  QFETCH(MenuKey, key);
  QFETCH(int, closingKey);
  OpenWindow window;
  QVERIFY(Activate(*window));
  SearchIn(*window, QStringLiteral("/srv"));
  for (const char* caption : {"a.txt", "b.txt", "c.txt"}) AppendResult(caption);
  MakeCurrent(*window, 1);
  QTableView* list = window->超级列表框_结果列表;
  list->setFocus();
  const QRect row = QRect(list->viewport()->mapToGlobal(RowRect(*window, 1).topLeft()),
                          RowRect(*window, 1).size());
  QMenu* menu = window->操作;
  bool shown = false;
  QRect menuRect;
  QAction* active = nullptr;
  QTimer::singleShot(0, [&] {
    shown = menu->isVisible() && QApplication::activePopupWidget() == menu;
    menuRect = menu->geometry();
    active = menu->activeAction();
    QTest::keyClick(menu, Qt::Key(closingKey));
  });
  CommandLog log;

  PressMenuKey(list, key);

  QVERIFY(shown);
  // At the row's lower left: its top edge on the row's bottom, its left edge on the row's.
  QCOMPARE(menuRect.left(), row.left());
  QCOMPARE(menuRect.top(), row.bottom());
  QCOMPARE(active, window->默认方式打开);
  QVERIFY(!menu->isVisible());
  // The focus stays where it was: the offscreen platform only gives the window its activation
  // back when asked, as a desktop does once the menu is gone.
  QCOMPARE(window->focusWidget(), list);
  QVERIFY(Activate(*window));
  QTRY_COMPARE(QApplication::focusWidget(), list);
  QCOMPARE(GetCurrentResultIndex(), 1);
  if (closingKey == Qt::Key_Escape) {
    QVERIFY(log.Commands().empty());
  } else {
    QCOMPARE(log.Commands().size(), size_t(1));
    QCOMPARE(log.Commands()[0], MenuOpenLaunch(*window, 1));
  }
}

void KeysAndGesturesTest::menuKeysWithoutCurrentRowPopUpNothing() {
  OpenWindow window;
  QVERIFY(Activate(*window));
  SearchIn(*window, QStringLiteral("/srv"));
  AppendResult("a.txt");
  window->resultRows->AnnounceRows();
  QTableView* list = window->超级列表框_结果列表;
  list->setFocus();
  list->setCurrentIndex(QModelIndex());
  int shown = 0;
  QObject::connect(window->操作, &QMenu::aboutToShow, [&] {
    ++shown;
    // Closed at once, should it open: the test then fails instead of waiting for a key.
    QTimer::singleShot(0, window->操作, &QMenu::close);
  });
  for (const MenuKey key : {MenuKey::ShiftF10, MenuKey::MenuKey, MenuKey::KeyboardRequest})
    PressMenuKey(list, key);
  QCOMPARE(shown, 0);
  QCOMPARE(QApplication::focusWidget(), list);
}

void KeysAndGesturesTest::droppedFolderOrFileChoosesTheFolder_data() {
  QTest::addColumn<QString>("target");
  // Paths below the fixture's root ("" is the root), or addresses with a scheme.
  QTest::addColumn<QStringList>("urls");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("chooses");
  // The folder box's text below the root afterwards.
  QTest::addColumn<QString>("chosen");
  const QStringList none;
  const QString noText;
  QTest::newRow("folder on the result list")
      << "result list" << QStringList{"sub"} << noText << true << "sub";
  QTest::newRow("file on the result list")
      << "result list" << QStringList{"sub/b.txt"} << noText << true << "sub";
  QTest::newRow("folder on the search box")
      << "search box" << QStringList{"数据"} << noText << true << "数据";
  QTest::newRow("file on the folder box")
      << "folder box" << QStringList{"数据/文件.txt"} << noText << true << "数据";
  QTest::newRow("file on the status bar")
      << "status bar" << QStringList{"a.txt"} << noText << true << "";
  QTest::newRow("file and folder: the first decides")
      << "result list" << QStringList{"a.txt", "sub"} << noText << true << "";
  QTest::newRow("text naming a folder") << "result list" << none << "sub" << false << "";
  QTest::newRow("web address") << "result list" << QStringList{"https://example.com/sub/"} << noText
                               << false << "";
  QTest::newRow("missing file") << "result list" << QStringList{"missing.txt"} << noText << false
                                << "";
}

void KeysAndGesturesTest::droppedFolderOrFileChoosesTheFolder() {
  QFETCH(QString, target);
  QFETCH(QStringList, urls);
  QFETCH(QString, text);
  QFETCH(bool, chooses);
  QFETCH(QString, chosen);
  TempTree tree;
  tree.AddFiles({{"a.txt", "x"}, {"sub/b.txt", "x"}, {"数据/文件.txt", "x"}});
  const QString root = RootOf(tree);
  const auto below = [&](const QString& relative) {
    return relative.isEmpty() ? root : root + QChar(kPathSeparator) + relative;
  };
  OpenWindow window;
  const QString boxBefore = window->编辑框_目录路径->text();
  const QString part0Before = StatusText(*window, 0);
  const QString searchBoxBefore = window->文本查找框->text();
  QMimeData data;
  QList<QUrl> addresses;
  for (const QString& url : urls)
    addresses.append(url.contains("://") ? QUrl(url) : QUrl::fromLocalFile(below(url)));
  if (!addresses.isEmpty()) data.setUrls(addresses);
  if (!text.isEmpty()) data.setText(below(text));

  const Qt::DropAction taken = DropOn(DropTarget(*window, target), data);
  // Only local paths are taken, and only as a copy; a missing one is taken and passed over.
  const bool local = chooses || urls.contains("missing.txt");
  QCOMPARE(taken, local ? Qt::CopyAction : Qt::IgnoreAction);

  QCOMPARE(window->文本查找框->text(), searchBoxBefore);
  if (!chooses) {
    QCOMPARE(searchState.searchFolder, std::string());
    QCOMPARE(window->编辑框_目录路径->text(), boxBefore);
    QCOMPARE(StatusText(*window, 0), part0Before);
    return;
  }
  QCOMPARE(window->编辑框_目录路径->text(), below(chosen));
  const QString folder = below(chosen) + QChar(kPathSeparator);
  QCOMPARE(QString::fromStdString(searchState.searchFolder), folder);
  QCOMPARE(StatusText(*window, 0), folder);
}

void KeysAndGesturesTest::textDroppedOnTheSearchBoxIsTypedNotChosen() {
  TempTree tree;
  tree.AddFolder("sub");
  OpenWindow window;
  QMimeData data;
  data.setText(RootOf(tree) + "/sub");
  QVERIFY(DropOn(window->文本查找框, data) != Qt::IgnoreAction);
  QCOMPARE(window->文本查找框->text(), RootOf(tree) + "/sub");
  QCOMPARE(searchState.searchFolder, std::string());
}

void KeysAndGesturesTest::droppedPathsAreNeverTakenAsAMove() {
  TempTree tree;
  tree.AddFolder("sub");
  OpenWindow window;
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(RootOf(tree) + "/sub")});
  QWidget* list = window->超级列表框_结果列表->viewport();
  // A file manager that offers a move only would delete what it moved.
  QCOMPARE(DropOn(list, data, Qt::MoveAction), Qt::IgnoreAction);
  QCOMPARE(searchState.searchFolder, std::string());
  QCOMPARE(DropOn(list, data, Qt::MoveAction | Qt::LinkAction), Qt::LinkAction);
  QCOMPARE(searchState.searchFolder, tree.Folder() + "sub/");
}

void KeysAndGesturesTest::copyPutsTheSelectedRowsPathsOnTheClipboard() {
  OpenWindow window;
  SearchIn(*window, QStringLiteral("/srv/data files"));
  for (const char* caption : {"a.txt", "sub/b.txt", "目录/文件.txt", "d.txt"})
    AppendResult(caption);
  window->resultRows->AnnounceRows();
  QTableView* list = window->超级列表框_结果列表;
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QString folder = QStringLiteral("/srv/data files/");

  // A click, then a row added with Ctrl: the last one clicked is the current row.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowRect(*window, 0).center());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    RowRect(*window, 2).center());
  QCOMPARE(GetCurrentResultIndex(), 2);
  QCOMPARE(StatusText(*window, 0), QStringLiteral("目录/文件.txt"));
  clipboard->setText(QStringLiteral("earlier"));
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(clipboard->text(), folder + "a.txt\n" + folder + "目录/文件.txt");

  // The menu still acts on the current row alone.
  CommandLog log;
  window->默认方式打开->trigger();
  QCOMPARE(log.Commands().size(), size_t(1));
  QCOMPARE(log.Commands()[0].arguments,
           std::vector<std::string>{
               "file:///srv/data%20files/%E7%9B%AE%E5%BD%95/%E6%96%87%E4%BB%B6.txt"});

  // A range with Shift, in the order of the rows.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowRect(*window, 3).center());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    RowRect(*window, 1).center());
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(clipboard->text(),
           folder + "sub/b.txt\n" + folder + "目录/文件.txt\n" + folder + "d.txt");

  // Every row, with Ctrl+A first.
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(clipboard->text(), folder + "a.txt\n" + folder + "sub/b.txt\n" + folder +
                                  "目录/文件.txt\n" + folder + "d.txt");
}

void KeysAndGesturesTest::toolTipsSayWhatTheControlsDo_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("tip");
  QTest::newRow("select") << "图形按钮选择"
                          << "选择要搜索的文件夹，也可以把文件夹拖进窗口";
  QTest::newRow("start") << "图形按钮开始"
                         << "开始搜索，也可以在搜索文本框中按回车键";
  QTest::newRow("stop") << "图形按钮停止"
                        << "停止正在进行的搜索（Esc 键）";
  QTest::newRow("threads") << "组合框_最大线程组"
                           << "同时搜索的文件数";
  QTest::newRow("block size") << "组合框_单线内存"
                              << "每个文件每次读取的大小";
}

void KeysAndGesturesTest::toolTipsSayWhatTheControlsDo() {
  QFETCH(QString, control);
  QFETCH(QString, tip);
  OpenWindow window;
  auto* widget = window->findChild<QWidget*>(control);
  QVERIFY(widget != nullptr);
  // What the window system sends when the pointer rests on the control.
  const QPoint centre = widget->rect().center();
  QHelpEvent rest(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
  QApplication::sendEvent(widget, &rest);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), tip);
  QToolTip::hideText();
}

void KeysAndGesturesTest::tabMovesThroughTheControlsInTheOrderOfASearch() {
  OpenWindow window;
  // With rows, so that Tab must leave the list rather than move between its rows.
  for (const char* caption : {"a.txt", "b.txt"}) AppendResult(caption);
  window->resultRows->AnnounceRows();
  QVERIFY(Activate(*window));
  const QWidget* order[] = {window->编辑框_目录路径,     window->图形按钮选择,
                            window->选择框_含子目录,     window->组合框_最大线程组,
                            window->组合框_单线内存,     window->文本查找框,
                            window->图形按钮开始,        window->图形按钮停止,
                            window->超级列表框_结果列表, window->编辑框_目录路径};
  window->编辑框_目录路径->setFocus();
  for (size_t step = 1; step < std::size(order); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY2(QApplication::focusWidget() == order[step], qPrintable(QString::number(step)));
  }
  for (size_t step = std::size(order) - 1; step-- > 0;) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY2(QApplication::focusWidget() == order[step], qPrintable(QString::number(step)));
  }
}

void KeysAndGesturesTest::imageButtonsClickOnSpaceAndEnter() {
  OpenWindow window;
  int dialogs = 0;
  const FolderDialog previous = ReplaceFolderDialog([&](const std::string&) {
    ++dialogs;
    return std::string();
  });
  QTest::keyClick(window->图形按钮选择, Qt::Key_Space);
  QCOMPARE(dialogs, 1);
  QTest::keyClick(window->图形按钮选择, Qt::Key_Return);
  QCOMPARE(dialogs, 2);
  QTest::keyClick(window->图形按钮选择, Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(dialogs, 3);
  ReplaceFolderDialog(previous);
  QCOMPARE(window->图形按钮选择->focusPolicy(), Qt::StrongFocus);
}

void KeysAndGesturesTest::keyboardStartedSearchLeavesTheFocusInTheSearchBox() {
  TempTree tree;
  tree.AddFiles({{"a.txt", "needle"}, {"b.txt", "needle"}});
  OpenWindow window;
  QVERIFY(Activate(*window));
  ChooseFolder(*window, RootOf(tree));
  QTest::keyClicks(window->文本查找框, QStringLiteral("needle"));
  window->图形按钮开始->setFocus();

  QTest::keyClick(window->图形按钮开始, Qt::Key_Space);

  QCOMPARE(CountResults(), 2);
  QCOMPARE(QApplication::focusWidget(), window->文本查找框);
  // No row became current behind the user's back: part 0 keeps the summary.
  QCOMPARE(GetCurrentResultIndex(), -1);
  QCOMPARE(SummaryCount(StatusText(*window, 0)), 2);
}

VELQUIST_QT_TEST_MAIN(KeysAndGesturesTest)

#include "keys_and_gestures_test.moc"
