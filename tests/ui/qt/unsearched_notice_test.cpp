// The window tells which files a search could not search: a warning icon in part 0 of the status
// bar, the names and reasons as its tip and description, the count on the result list.

#include <QAccessible>
#include <QImage>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/stall_fs_mount.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/qt/status_part.h"

class UnsearchedNoticeTest : public QObject {
  Q_OBJECT
 private slots:
  void aFailedReadIsNamedUntilTheNextStart();
};

namespace {

constexpr char kPartDescription[] = "提示、所选文件夹与搜索结果";

// Whether the start of the part shows anything but its background: the icon stands there.
bool ShowsAnIcon(StatusPart& part) {
  const QImage image = part.grab().toImage();
  const QColor background = image.pixelColor(image.width() / 2, 1);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < 20 && x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // The warning sign is coloured; text and divider are grey.
      if (pixel != background && pixel.saturation() > 100) return true;
    }
  return false;
}

QString ListDescription(MainWindow& window) {
  return QAccessible::queryAccessibleInterface(window.超级列表框_结果列表)
      ->text(QAccessible::Description);
}

}  // namespace

void UnsearchedNoticeTest::aFailedReadIsNamedUntilTheNextStart() {
  if (const std::string why = StallFsMount::WhyUnavailable(); !why.empty()) QSKIP(why.c_str());
  StallFsMount mount({"before.txt=fail:1M:300K:+299000=needle",
                      "after.txt=fail:1M:300K:+400000=needle", "whole.txt=text:a needle"});
  OpenWindow window;
  StatusPart& part0 = *window->findChild<StatusPart*>(QStringLiteral("状态条1_part0"));
  QVERIFY(!ShowsAnIcon(part0));

  ChooseFolder(*window, QString::fromStdString(mount.Folder()));
  SearchFromControls(*window, QStringLiteral("needle"), false);

  const std::vector<std::string> rows = ResultCaptions();
  QCOMPARE(std::set<std::string>(rows.begin(), rows.end()),
           (std::set<std::string>{"before.txt", "whole.txt"}));
  QCOMPARE(SummaryCount(StatusText(*window, 0)), 2);
  const QString tip =
      QStringLiteral("有 1 个文件或文件夹未能搜索：读取失败 1 个\nafter.txt（读取失败）");
  QCOMPARE(part0.toolTip(), tip);
  QCOMPARE(part0.accessibleDescription(), QString::fromUtf8(kPartDescription) + u'\n' + tip);
  QCOMPARE(ListDescription(*window), QStringLiteral("1 个文件或文件夹未能搜索"));
  QVERIFY(ShowsAnIcon(part0));

  // A search that searches everything takes the notice away.
  TempTree readable;
  readable.AddFiles({{"one.txt", "needle"}});
  ChooseFolder(*window, QString::fromStdString(readable.Folder()));
  SearchFromControls(*window, QStringLiteral("needle"), false);
  QCOMPARE(ResultCaptions(), std::vector<std::string>{"one.txt"});
  QCOMPARE(part0.toolTip(), QString());
  QCOMPARE(part0.accessibleDescription(), QString::fromUtf8(kPartDescription));
  QCOMPARE(ListDescription(*window), QString());
  QVERIFY(!ShowsAnIcon(part0));
}

VELQUIST_QT_TEST_MAIN(UnsearchedNoticeTest)

#include "unsearched_notice_test.moc"
