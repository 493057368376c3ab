// Searches from the window's controls of a file system whose reads and listings hang or crawl:
// the window answers all along, Stop gives it back within a second, and the next search lists
// exactly its own files.

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "engine/search_state.h"
#include "tests/support/stall_cases.h"
#include "tests/support/stall_fs_mount.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/window_ops.h"

class StalledSearchTest : public QObject {
  Q_OBJECT
 private slots:
  void stopGivesTheWindowBackWhateverTheFiles_data();
  void stopGivesTheWindowBackWhateverTheFiles();
};

namespace {

bool StallInEffect(const StallCounters& counters) {
  return counters.blocked > 0 || counters.crawling > 0;
}

// Waits until every worker and listing thread has returned.
bool AllThreadsReturned(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (searchState.runningWorkers > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return searchState.runningWorkers == 0;
}

}  // namespace

void StalledSearchTest::stopGivesTheWindowBackWhateverTheFiles_data() {
  QTest::addColumn<int>("caseIndex");
  QTest::addColumn<int>("threadCountIndex");
  for (int index = 0; index < static_cast<int>(StallCases().size()); ++index) {
    for (int threads : {0, 4}) {
      const QString name = QString::fromLatin1(StallCases()[index].name) + u' ' +
                           QString::number(ThreadCountChoices[threads].maxThreads);
      QTest::newRow(qPrintable(name)) << index << threads;
    }
  }
}

void StalledSearchTest::stopGivesTheWindowBackWhateverTheFiles() {
  QFETCH(int, caseIndex);
  QFETCH(int, threadCountIndex);
  if (const std::string why = StallFsMount::WhyUnavailable(); !why.empty()) QSKIP(why.c_str());
  const StallCase& stall = StallCases()[caseIndex];
  StallFsMount mount(StallCaseEntries());
  OpenWindow window;
  ChooseFolder(*window, QString::fromStdString(mount.PathOf(stall.folder)));

  // A timer of the window's keeps firing on time; Stop is clicked once the file system holds a
  // call, from the search's own message processing, as a user's click would be.
  QElapsedTimer sinceTick;
  qint64 longestTickGap = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout,
                   [&] { longestTickGap = std::max(longestTickGap, sinceTick.restart()); });
  QElapsedTimer sinceStop;
  QTimer stopWhenHeld;
  QObject::connect(&stopWhenHeld, &QTimer::timeout, [&] {
    if (!StallInEffect(mount.Counters())) return;
    stopWhenHeld.stop();
    sinceStop.start();
    QTest::mouseClick(window->图形按钮停止, Qt::LeftButton);
  });
  sinceTick.start();
  ticker.start(20);
  stopWhenHeld.start(20);
  SearchFromControls(*window, QStringLiteral("needle"), stall.includeSubfolders, threadCountIndex);
  const qint64 stopToIdle = sinceStop.isValid() ? sinceStop.elapsed() : -1;
  ticker.stop();

  QVERIFY2(stopToIdle >= 0, "the file system never held a call");
  QVERIFY2(stopToIdle < 1000, qPrintable(QString::number(stopToIdle) + " ms from Stop to idle"));
  QVERIFY2(longestTickGap < 250, qPrintable(QString::number(longestTickGap) + " ms between ticks"));
  QVERIFY(SummaryCount(StatusText(*window, 0)) >= 0);
  QVERIFY(window->图形按钮开始->isEnabled());
  QVERIFY(!window->图形按钮停止->isEnabled());
  for (const std::string& caption : ResultCaptions()) {
    QVERIFY2(std::count(stall.findable.begin(), stall.findable.end(), caption) == 1,
             caption.c_str());
  }
  if (stall.leavesACallBehind && !stall.interruptible)
    QVERIFY(searchState.runningWorkers > 0);
  else
    QVERIFY2(AllThreadsReturned(std::chrono::milliseconds(2000)), "a call was not given up");

  // The next search, elsewhere, while anything left behind may still be held.
  TempTree elsewhere;
  elsewhere.AddFiles({{"one.txt", "needle"}, {"two.txt", "hay"}, {"sub/three.txt", "needle"}});
  ChooseFolder(*window, QString::fromStdString(elsewhere.Folder()));
  SearchFromControls(*window, QStringLiteral("needle"), true, threadCountIndex);
  const std::set<std::string> expected = {"one.txt", "sub/three.txt"};
  const std::vector<std::string> listed = ResultCaptions();
  QCOMPARE(std::set<std::string>(listed.begin(), listed.end()), expected);

  // What was left behind, once let go, adds nothing.
  mount.ReleaseAll();
  QVERIFY(AllThreadsReturned(std::chrono::milliseconds(10000)));
  QTest::qWait(50);
  QCOMPARE(CountResults(), 2);
  QCOMPARE(SummaryCount(StatusText(*window, 0)), 2);
}

VELQUIST_QT_TEST_MAIN(StalledSearchTest)

#include "stalled_search_test.moc"
