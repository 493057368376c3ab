// What assistive tools read from the controls the window paints itself: the status bar's parts and
// the image buttons.

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QStatusBar>
#include <QStringList>
#include <QTest>
#include <string>
#include <vector>

#include "engine/window_ops.h"
#include "tests/support/stall_fs_mount.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/qt/status_part.h"

class AccessibilityTest : public QObject {
  Q_OBJECT
 private slots:
  void statusPartsExposeTheirText();
  void statusNameFollowsTheTextPerFrame();
  void endOfASearchIsAnnouncedAndTheCountIsNot();
  void unsearchedNoticeIsAnnouncedWithTheSummary();
  void imageButtonsAreNamedByTheirCaptions();
};

namespace {

QString AccessibleName(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible == nullptr ? QStringLiteral("(none)") : accessible->text(QAccessible::Name);
}

// What the platform's bridge to assistive tools (AT-SPI on Linux) would be handed, recorded for a
// scope instead: each event's object and kind, with the object's name or description then.
class AccessibilityEvents {
 public:
  struct Event {
    QObject* object;
    QAccessible::Event type;
    QString text;
  };

  // Events are handed on only while an assistive tool listens, as the platform's bridge reports
  // when one does; the offscreen platform's is told so here.
  AccessibilityEvents()
      : platform_(QGuiApplicationPrivate::platformIntegration()->accessibility()),
        wasActive_(platform_->isActive()) {
    recorded_.clear();
    QAccessible::installUpdateHandler(&Record);
    platform_->setActive(true);
  }
  ~AccessibilityEvents() {
    platform_->setActive(wasActive_);
    QAccessible::installUpdateHandler(nullptr);
  }
  AccessibilityEvents(const AccessibilityEvents&) = delete;
  AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

  // The texts that came with each event of `type` on `object`, in order.
  QStringList TextsOf(QObject* object, QAccessible::Event type) const {
    QStringList texts;
    for (const Event& event : recorded_)
      if (event.object == object && event.type == type) texts << event.text;
    return texts;
  }

 private:
  static void Record(QAccessibleEvent* event) {
    QAccessibleInterface* accessible = event->accessibleInterface();
    const QAccessible::Text kind = event->type() == QAccessible::DescriptionChanged
                                       ? QAccessible::Description
                                       : QAccessible::Name;
    recorded_.push_back(
        {event->object(), event->type(), accessible ? accessible->text(kind) : QString()});
  }
  static inline std::vector<Event> recorded_;
  QPlatformAccessibility* platform_;
  bool wasActive_;
};

// A tree of several files in a few folders, each with a match.
void AddSeveralFiles(TempTree& tree) {
  for (int i = 0; i < 40; ++i)
    tree.AddFile("d" + std::to_string(i % 4) + "/f" + std::to_string(i) + ".txt", "needle");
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

void AccessibilityTest::endOfASearchIsAnnouncedAndTheCountIsNot() {
  TempTree tree;
  AddSeveralFiles(tree);
  OpenWindow window;
  StatusPart* results = window->statusParts[0];
  StatusPart* count = window->statusParts[1];
  // Part 0 stands inside the status bar's object, where a screen reader's status-bar command
  // looks for it.
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(results)->parent();
  QVERIFY(bar != nullptr);
  QCOMPARE(bar->role(), QAccessible::StatusBar);
  QCOMPARE(bar->object(), static_cast<QObject*>(window->状态条1));
  ChooseFolder(*window, QString::fromStdString(tree.Folder()));
  AccessibilityEvents events;

  // One file at a time, so that the count changes many times.
  SearchFromControls(*window, QStringLiteral("needle"), true, 0);
  QTRY_COMPARE(AccessibleName(count), QStringLiteral("40"));
  QTRY_COMPARE(AccessibleName(results), StatusText(*window, 0));

  QCOMPARE(SummaryCount(StatusText(*window, 0)), 40);
  const QStringList announced = events.TextsOf(results, QAccessible::NameChanged);
  QVERIFY(!announced.isEmpty());
  QCOMPARE(announced.last(), StatusText(*window, 0));
  QCOMPARE(events.TextsOf(count, QAccessible::NameChanged), QStringList());
}

void AccessibilityTest::unsearchedNoticeIsAnnouncedWithTheSummary() {
  if (const std::string why = StallFsMount::WhyUnavailable(); !why.empty()) QSKIP(why.c_str());
  StallFsMount mount({"unreadable.txt=fail:1M:300K:+400000=needle", "whole.txt=text:a needle"});
  OpenWindow window;
  StatusPart* results = window->statusParts[0];
  ChooseFolder(*window, QString::fromStdString(mount.Folder()));
  AccessibilityEvents events;

  SearchFromControls(*window, QStringLiteral("needle"), false);
  QTRY_COMPARE(AccessibleName(results), StatusText(*window, 0));

  QCOMPARE(SummaryCount(StatusText(*window, 0)), 1);
  QCOMPARE(events.TextsOf(results, QAccessible::NameChanged).last(), StatusText(*window, 0));
  const QStringList described = events.TextsOf(results, QAccessible::DescriptionChanged);
  QVERIFY(!described.isEmpty());
  QVERIFY(described.last().endsWith(QStringLiteral("unreadable.txt（读取失败）")));
}

void AccessibilityTest::imageButtonsAreNamedByTheirCaptions() {
  OpenWindow window;
  QCOMPARE(AccessibleName(window->图形按钮选择), QStringLiteral("选择文件夹"));
  QCOMPARE(AccessibleName(window->图形按钮开始), QStringLiteral("开始"));
  QCOMPARE(AccessibleName(window->图形按钮停止), QStringLiteral("停止"));
}

VELQUIST_QT_TEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
