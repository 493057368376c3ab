// What assistive tools read from the controls the window paints itself: the status bar's parts and
// the image buttons.

#include <QAccessible>
#include <QTest>
#include <string>

#include "engine/window_ops.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/qt/test_classes.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/qt/status_part.h"

namespace {

QString AccessibleName(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible == nullptr ? QStringLiteral("(none)") : accessible->text(QAccessible::Name);
}

}  // namespace

void AccessibilityTest::statusPartsExposeTheirText() {
  TempTree tree;
  tree.AddFiles({{"a.txt", "needle"}, {"sub/b.txt", "needle"}, {"sub/c.txt", "other"}});
  OpenWindow window;
  ChooseFolder(*window, QString::fromStdString(tree.Folder()));
  SearchFromControls(*window, QStringLiteral("needle"), true);

  QVERIFY(StatusText(*window, 0).endsWith(QStringLiteral("找到文件总数2")));
  QCOMPARE(StatusText(*window, 1), QStringLiteral("3"));
  for (StatusPart* part : window->statusParts) {
    QCOMPARE(part->property("text").toString(), part->Text());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(part);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QTRY_COMPARE(accessible->text(QAccessible::Name), part->Text());
    QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
  }
  QVERIFY(window->statusParts[0]->accessibleDescription() !=
          window->statusParts[1]->accessibleDescription());
}

void AccessibilityTest::statusNameFollowsTheTextPerFrame() {
  OpenWindow window;
  StatusPart* part = window->statusParts[1];
  QTRY_COMPARE(AccessibleName(part), part->Text());
  const QString nameBefore = AccessibleName(part);

  // As a search does: a new count for every file examined, with no frame in between.
  for (int examined = 1; examined <= 1000; ++examined) SetStatusText(1, std::to_string(examined));

  QCOMPARE(part->property("text").toString(), QStringLiteral("1000"));
  QCOMPARE(AccessibleName(part), nameBefore);
  QTRY_COMPARE(AccessibleName(part), QStringLiteral("1000"));
}

void AccessibilityTest::imageButtonsAreNamedByTheirCaptions() {
  OpenWindow window;
  QCOMPARE(AccessibleName(window->图形按钮选择), QStringLiteral("选择文件夹"));
  QCOMPARE(AccessibleName(window->图形按钮开始), QStringLiteral("开始"));
  QCOMPARE(AccessibleName(window->图形按钮停止), QStringLiteral("停止"));
}
