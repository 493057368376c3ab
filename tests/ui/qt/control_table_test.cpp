// The window as it opens: every control of the layout where the layout puts it, with its content.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

#include "engine/search_state.h"
#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/maker_web_page.h"
#include "ui/window_ops.h"

// Opens the main window and compares it with fixed tables of positions, texts and default choices.
// Qt Test calls init and cleanup around each test function, and around each row of a table, so
// each case gets a window of its own. The geometry test finds its control through the row's name,
// which is the control's object name; the other tests reach the controls through the window's
// members.
class ControlTableTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void controlsStandWhereTheLayoutPutsThem_data();
  void controlsStandWhereTheLayoutPutsThem();
  void windowHasCaptionSizeIconAndNoLayouts();
  void controlsHoldTheirContentAtStart();
  void menuOffersThreeActionsInOrder();
  void rightPressOnEmptyListPopsUpMenu();

 private:
  // Dereferenced twice in the tests: the first star gives the OpenWindow, the second the
  // MainWindow it holds.
  std::unique_ptr<OpenWindow> window_;
};

void ControlTableTest::init() { window_ = std::make_unique<OpenWindow>(); }
// Needed although init assigns a new window: make_unique builds the new one before the assignment
// frees the old, so without this reset two windows would exist at once.
void ControlTableTest::cleanup() { window_.reset(); }

void ControlTableTest::controlsStandWhereTheLayoutPutsThem_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("container");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<bool>("visible");
  // The name serves both as row title and as the object name to look up. Names are read as UTF-8
  // because they hold Chinese characters, while the class names in kind are plain ASCII.
  const auto row = [](const char* name, const char* kind, const char* container, QRect geometry,
                      bool visible = true) {
    QTest::newRow(name) << QString::fromLatin1(kind) << QString::fromUtf8(container) << geometry
                        << visible;
  };
  // Positions are relative to the container, not to the window: 编辑框_目录路径 at (7, 5) inside 外形框1 at
  // (4, 3) stands at (11, 8) in the window.
  row("外形框1", "QFrame", "MainWindow", {4, 3, 393, 125});
  row("编辑框_目录路径", "QLineEdit", "外形框1", {7, 5, 273, 32});
  row("图形按钮选择", "ImageButton", "外形框1", {286, 5, 100, 32});
  row("选择框_含子目录", "QCheckBox", "外形框1", {11, 40, 72, 20});
  row("标签7", "QLabel", "外形框1", {145, 40, 62, 18});
  row("组合框_最大线程组", "QComboBox", "外形框1", {208, 40, 68, 20});
  row("图形按钮开始", "ImageButton", "外形框1", {286, 43, 100, 32});
  row("标签5", "QLabel", "外形框1", {14, 64, 62, 18});
  row("标签_单线内存", "QLabel", "外形框1", {143, 65, 59, 18});
  row("组合框_单线内存", "QComboBox", "外形框1", {208, 65, 66, 20});
  row("图形按钮停止", "ImageButton", "外形框1", {286, 83, 100, 32});
  row("文本查找框", "QLineEdit", "外形框1", {4, 88, 279, 29});
  row("外形框4", "QFrame", "MainWindow", {4, 129, 392, 224});
  row("超级列表框_结果列表", "ResultListView", "外形框4", {3, 5, 386, 209});
  // The one hidden control. It lies within the area of the result list, x 132 to 243 inside 3 to
  // 388, so showing it would put two controls in the same place.
  row("超文本浏览框1", "QTextBrowser", "外形框4", {132, 39, 112, 56}, false);
  // Docked along the bottom edge, as wide as the window.
  row("状态条1", "QStatusBar", "MainWindow",
      {0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight});
}

void ControlTableTest::controlsStandWhereTheLayoutPutsThem() {
  QFETCH(QString, kind);
  QFETCH(QString, container);
  QFETCH(QRect, geometry);
  QFETCH(bool, visible);
  MainWindow& window = **window_;
  // The data tag is the name of the current row, which ties each table line to its control without
  // a column for it.
  auto* control = window.findChild<QWidget*>(QString::fromUtf8(QTest::currentDataTag()));
  QVERIFY(control != nullptr);
  // The meta-object reports the most derived class that has Q_OBJECT, so a control replaced by
  // such a subclass fails here even if it behaves the same.
  QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
  QWidget* parent = control->parentWidget();
  // The window is recognised by its address and given a fixed word; other containers are compared
  // by object name.
  QCOMPARE(parent == &window ? QStringLiteral("MainWindow") : parent->objectName(), container);
  QCOMPARE(control->geometry(), geometry);
  // isVisible also depends on the ancestors, so the visible rows hold only while the window itself
  // is shown.
  QCOMPARE(control->isVisible(), visible);
  QVERIFY(control->isEnabled());
}

void ControlTableTest::windowHasCaptionSizeIconAndNoLayouts() {
  MainWindow& window = **window_;
  QCOMPARE(window.windowTitle(), QStringLiteral("Velquist"));
  QCOMPARE(window.size(), QSize(kClientWidth, kClientHeight));
  // An image of its own for every size a desktop asks for at any scaling, none scaled.
  const QList<QSize> sizes = window.windowIcon().availableSizes();
  // The list of available sizes has to be checked as well as the pixmap, because QIcon can scale a
  // larger image down and would then still deliver the requested size.
  for (int size : {16, 20, 24, 32, 40, 48, 64, 128, 256}) {
    QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    const QImage image = window.windowIcon().pixmap(QSize(size, size)).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
  }
  // Nothing may move the controls: no container lays its children out.
  QVERIFY(window.layout() == nullptr);
  QVERIFY(window.外形框1->layout() == nullptr);
  QVERIFY(window.外形框4->layout() == nullptr);
}

void ControlTableTest::controlsHoldTheirContentAtStart() {
  MainWindow& window = **window_;
  // The box shows a path from the start, yet no folder has been chosen: the stored search folder
  // is still empty, as the last check of this test shows.
  QCOMPARE(window.编辑框_目录路径->text(), QStringLiteral("/"));
  QCOMPARE(window.选择框_含子目录->text(), QStringLiteral("含子目录"));
  QVERIFY(!window.选择框_含子目录->isChecked());
  QCOMPARE(window.标签7->text(), QStringLiteral("最大线程："));
  QCOMPARE(window.标签5->text(), QStringLiteral("搜索文本："));
  QCOMPARE(window.标签_单线内存->text(), QStringLiteral("单线内存："));
  QCOMPARE(window.文本查找框->text(), QString());

  // Collects the entries in order, since a choice is known by its position. Moving an entry would
  // change what an index stands for.
  const auto items = [](QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    return texts;
  };
  QCOMPARE(items(window.组合框_最大线程组), QStringList({"1", "2", "5", "10", "20"}));
  // Index 4 is the last entry, "20".
  QCOMPARE(window.组合框_最大线程组->currentIndex(), 4);
  QVERIFY(!window.组合框_最大线程组->isEditable());
  // The entries are not sorted by size: "1K" comes last, at index 5, and the default index 0 is
  // "256K".
  QCOMPARE(items(window.组合框_单线内存), QStringList({"256K", "512k", "1M", "2M", "10M", "1K"}));
  QCOMPARE(window.组合框_单线内存->currentIndex(), 0);
  QVERIFY(!window.组合框_单线内存->isEditable());
  // The same choices read through the window operations instead of the widgets; both ways must
  // agree.
  QCOMPARE(GetChoiceIndex(WindowControl::组合框_最大线程组), 4);
  QCOMPARE(GetChoiceIndex(WindowControl::组合框_单线内存), 0);

  // Their faces are painted at start-up; ButtonFaceTest covers them.
  for (ImageButton* button : {window.图形按钮选择, window.图形按钮开始, window.图形按钮停止})
    QCOMPARE(button->TransparentColour() & 0xFFFFFF, QRgb(0xFF00FF));

  auto* list = window.超级列表框_结果列表;
  QCOMPARE(list->model()->columnCount(), 1);
  QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("搜寻结果"));
  QCOMPARE(list->horizontalHeader()->sectionSize(0), 307);
  QCOMPARE(list->model()->rowCount(), 0);
  QCOMPARE(CountResults(), 0);

  QCOMPARE(window.超文本浏览框1->source(), QUrl(QString::fromStdString(MakerWebPageAddress())));
  // True only for a URL with the file scheme, so the address must be a complete file URL and not a
  // bare path.
  QVERIFY(window.超文本浏览框1->source().isLocalFile());

  QCOMPARE(window.statusParts[0]->geometry(), QRect(0, 0, kStatusPart0Width, kStatusBarHeight));
  // The second part begins where the first ends and takes the rest of the width, leaving neither
  // gap nor overlap.
  QCOMPARE(window.statusParts[1]->geometry(),
           QRect(kStatusPart0Width, 0, kClientWidth - kStatusPart0Width, kStatusBarHeight));
  QCOMPARE(StatusText(window, 0), QStringLiteral("  先设置要搜索的文件夹！@@。"));
  QCOMPARE(StatusText(window, 1), QString());
  QVERIFY(searchState.searchLock != nullptr);
  QCOMPARE(searchState.searchFolder, std::string());
}

void ControlTableTest::menuOffersThreeActionsInOrder() {
  QMenu* menu = (**window_).操作;
  QCOMPARE(menu->title(), QStringLiteral("操作"));
  QStringList captions;
  // Captions are gathered in menu order, so the comparison below fails on a swapped, missing or
  // additional entry.
  for (QAction* action : menu->actions()) {
    captions << action->text();
    QVERIFY(action->isEnabled());
    QVERIFY(action->shortcut().isEmpty());
  }
  QCOMPARE(captions, QStringList({"默认方式打开", "默认编辑器打开", "浏览所在文件夹"}));
}

void ControlTableTest::rightPressOnEmptyListPopsUpMenu() {
  MainWindow& window = **window_;
  QWidget* shown = nullptr;
  // Queued before the press, because the press does not return while the menu is open. The
  // callback runs from the menu's event loop, notes the popup and closes it, which lets the press
  // finish. If no menu opens during the press, shown stays null and the comparison fails.
  QTimer::singleShot(0, [&] {
    shown = QApplication::activePopupWidget();
    if (shown != nullptr) shown->close();
  });
  // An item view receives its mouse events on the viewport, so the press goes there and the point
  // is counted from the viewport's corner, not the header's.
  QTest::mousePress(window.超级列表框_结果列表->viewport(), Qt::RightButton, {}, QPoint(40, 40));
  QCOMPARE(shown, static_cast<QWidget*>(window.操作));
  // With no rows to hit, the press must leave the list without a current result, reported as -1.
  QCOMPARE(GetCurrentResultIndex(), -1);
}

VELQUIST_QT_TEST_MAIN(ControlTableTest)

#include "control_table_test.moc"
