// The tip of a result row in the Qt window: on hover, by keyboard, to screen readers, and never
// at the cost of the window's own work.

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/sparse_file.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/window_ops.h"

class RowTipTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void hoveringARowShowsItsPathAndBelowItsTip();
  void arrowKeysShowTheTipBesideTheRowAfterTheTipDelay();
  void accessibleDescriptionCarriesTheTip();
  void tipOfAFourGibibyteFileNeverBlocksTheWindow();
};

namespace {

void SearchThreeFiles(MainWindow& window, const TempTree& tree) {
  ChooseFolder(window, QString::fromStdString(tree.Folder()));
  SearchFromControls(window, QStringLiteral("needle"), false);
}

// The row that lists `caption`; the folder listing decides the order.
int RowOf(const std::string& caption) {
  const std::vector<std::string> captions = ResultCaptions();
  return int(std::find(captions.begin(), captions.end(), caption) - captions.begin());
}

void AddThreeFiles(TempTree& tree) {
  tree.AddFiles({{"a.txt", "one needle\n"},
                 {"b.txt", "x\r\ny\r\nthe\tneedle <b>here</b>\r\n"},
                 {"c.txt", "needle"}});
}

// Rests the pointer over `row`, as the window system reports it once the tip delay has passed.
void RestPointerOn(MainWindow& window, int row) {
  window.resultRows->AnnounceRows();
  QTableView* list = window.超级列表框_结果列表;
  const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
  QHelpEvent rest(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
  QApplication::sendEvent(list->viewport(), &rest);
}

QString Description(MainWindow& window, int row) {
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.超级列表框_结果列表);
  if (list == nullptr || list->tableInterface() == nullptr) return QStringLiteral("(no table)");
  QAccessibleInterface* cell = list->tableInterface()->cellAt(row, 0);
  return cell == nullptr ? QStringLiteral("(no cell)") : cell->text(QAccessible::Description);
}

const QString kTipOfB = QStringLiteral("第 3 行：the 【needle】 <b>here</b>");

}  // namespace

void RowTipTest::init() { QToolTip::hideText(); }

void RowTipTest::hoveringARowShowsItsPathAndBelowItsTip() {
  TempTree tree;
  AddThreeFiles(tree);
  OpenWindow window;
  SearchThreeFiles(*window, tree);
  QCOMPARE(CountResults(), 3);

  RestPointerOn(*window, RowOf("b.txt"));
  QTRY_VERIFY(QToolTip::isVisible());
  // As plain text, whatever the file's line holds.
  QCOMPARE(QToolTip::text(), QStringLiteral("<p style='white-space:pre'>b.txt<br>"
                                            "第 3 行：the 【needle】 &lt;b&gt;here&lt;/b&gt;</p>"));

  RestPointerOn(*window, RowOf("a.txt"));
  QTRY_VERIFY(QToolTip::text().contains(QStringLiteral("第 1 行：one 【needle】")));
}

void RowTipTest::arrowKeysShowTheTipBesideTheRowAfterTheTipDelay() {
  TempTree tree;
  AddThreeFiles(tree);
  OpenWindow window;
  SearchThreeFiles(*window, tree);
  QTableView* list = window->超级列表框_结果列表;
  // The row next to b.txt is current, so that an arrow key reaches it.
  const int row = RowOf("b.txt");
  MakeCurrent(*window, row == 0 ? 1 : row - 1);
  list->setFocus();

  QElapsedTimer sinceKey;
  sinceKey.start();
  QTest::keyClick(list, row == 0 ? Qt::Key_Up : Qt::Key_Down);
  QCOMPARE(GetCurrentResultIndex(), row);
  QVERIFY(!QToolTip::isVisible());
  QTRY_VERIFY(QToolTip::isVisible());
  const int delay = list->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
  QVERIFY2(sinceKey.elapsed() >= delay, qPrintable(QString::number(sinceKey.elapsed())));
  QVERIFY(QToolTip::text().contains(kTipOfB.toHtmlEscaped()));
  // Beside the row: below its left end, within the list.
  const QRect rowRect = list->visualRect(list->model()->index(row, 0));
  const QPoint rowBottomLeft = list->viewport()->mapToGlobal(rowRect.bottomLeft());
  QWidget* tipLabel = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->inherits("QTipLabel") && widget->isVisible()) tipLabel = widget;
  QVERIFY(tipLabel != nullptr);
  QVERIFY(qAbs(tipLabel->y() - rowBottomLeft.y()) < 40);
  QVERIFY(qAbs(tipLabel->x() - rowBottomLeft.x()) < 40);
}

void RowTipTest::accessibleDescriptionCarriesTheTip() {
  TempTree tree;
  AddThreeFiles(tree);
  OpenWindow window;
  SearchThreeFiles(*window, tree);
  QAccessible::setActive(true);
  MakeCurrent(*window, RowOf("b.txt"));
  QTRY_COMPARE(Description(*window, RowOf("b.txt")), kTipOfB);
  MakeCurrent(*window, RowOf("c.txt"));
  QTRY_COMPARE(Description(*window, RowOf("c.txt")), QStringLiteral("第 1 行：【needle】"));

  // A file removed since the search says so.
  QFile::remove(QString::fromStdString(tree.PathOf("a.txt").string()));
  MakeCurrent(*window, RowOf("a.txt"));
  QTRY_COMPARE(Description(*window, RowOf("a.txt")), QStringLiteral("文件已更改，请重新搜索"));
}

void RowTipTest::tipOfAFourGibibyteFileNeverBlocksTheWindow() {
  constexpr qint64 kGiB = qint64(1) << 30;
  // Its line number is counted over 64 MiB of text: the longest read a tip makes.
  const std::string text = std::string((64 << 20) - 100, 'x') + "\nthe needle";
  TempTree tree;
  WriteSparseFile(tree.PathOf("huge.bin"), 4 * kGiB, 0, text);
  OpenWindow window;
  ChooseFolder(*window, QString::fromStdString(tree.Folder()));
  SearchFromControls(*window, QStringLiteral("needle"), false);
  QCOMPARE(ResultCaptions(), std::vector<std::string>{"huge.bin"});

  QElapsedTimer clock;
  qint64 firedAt = -1;
  bool tipShownWhenFired = true;
  QTimer::singleShot(1, [&] {
    firedAt = clock.elapsed();
    tipShownWhenFired = QToolTip::isVisible();
  });
  clock.start();
  RestPointerOn(*window, 0);
  QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 10000);
  // The sparse zeros after the match are the rest of its line.
  const QString tip =
      QStringLiteral("第 2 行：the 【needle】") + QString(110, QChar(0xB7)) + QChar(0x2026);
  QCOMPARE(QToolTip::text(), QStringLiteral("<p style='white-space:pre'>huge.bin<br>") + tip +
                                 QStringLiteral("</p>"));
  QVERIFY(firedAt >= 0);
  QVERIFY2(!tipShownWhenFired, "the timer waited for the file");
  QVERIFY2(firedAt < 500, qPrintable(QString::number(firedAt)));
}

VELQUIST_QT_TEST_MAIN(RowTipTest)

#include "row_tip_test.moc"
