// AppendResult from many threads at once, while the window's thread keeps pumping messages.

#include <QTest>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/window_ops.h"

class AppendResultTest : public QObject {
  Q_OBJECT
 private slots:
  void appendsFromManyThreadsAreAllInTheListOnReturn();
  void appendOnWindowThreadCountsAtOnce();
  void statusTextChangesAtOnce();
  void batchWaitServesRowsHandedOver();
};

void AppendResultTest::appendsFromManyThreadsAreAllInTheListOnReturn() {
  constexpr int kThreads = 16;
  constexpr int kRowsPerThread = 400;
  OpenWindow window;

  std::mutex returnedLock;
  std::vector<std::string> returned;  // captions whose AppendResult has returned
  std::atomic<int> finishedThreads = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRowsPerThread; ++i) {
        const std::string caption = "t" + std::to_string(t) + "/r" + std::to_string(i);
        AppendResult(caption);
        std::lock_guard<std::mutex> hold(returnedLock);
        returned.push_back(caption);
      }
      ++finishedThreads;
    });
  }

  // Every row whose call has returned must already be in the list whenever we look.
  std::set<std::string> inList;
  size_t checked = 0;
  int missing = 0;
  const auto check = [&] {
    for (int32_t row = int32_t(inList.size()); row < CountResults(); ++row)
      inList.insert(GetResultCaption(row));
    std::lock_guard<std::mutex> hold(returnedLock);
    for (; checked < returned.size(); ++checked)
      if (!inList.count(returned[checked])) ++missing;
  };
  while (finishedThreads < kThreads) {
    WaitForWorkerReport(10);
    PumpMessages();
    check();
  }
  for (std::thread& thread : threads) thread.join();
  check();

  QCOMPARE(missing, 0);
  QCOMPARE(CountResults(), kThreads * kRowsPerThread);
  QCOMPARE(inList.size(), size_t(kThreads * kRowsPerThread));
  QCOMPARE(checked, size_t(kThreads * kRowsPerThread));
}

void AppendResultTest::appendOnWindowThreadCountsAtOnce() {
  OpenWindow window;
  for (int32_t i = 1; i <= 3; ++i) {
    AppendResult("row" + std::to_string(i));
    QCOMPARE(CountResults(), i);
    QCOMPARE(GetResultCaption(i - 1), "row" + std::to_string(i));
  }
  QCOMPARE(GetResultCaption(3), std::string());
  QCOMPARE(GetResultCaption(-1), std::string());
  ClearResults();
  QCOMPARE(CountResults(), 0);
}

void AppendResultTest::statusTextChangesAtOnce() {
  OpenWindow window;
  for (int i = 0; i < 1000; ++i) {
    SetStatusText(1, std::to_string(i));
    QCOMPARE(StatusText(*window, 1), QString::number(i));
  }
}

void AppendResultTest::batchWaitServesRowsHandedOver() {
  OpenWindow window;
  // The wait alone, without PumpMessages, must take in the rows a worker hands over; a wait that
  // left them queued would never see the count grow.
  std::thread worker([] {
    for (int i = 0; i < 50; ++i) AppendResult("r" + std::to_string(i));
  });
  while (CountResults() < 50) WaitForWorkerReport(10);
  worker.join();
  QCOMPARE(CountResults(), 50);
  QCOMPARE(GetResultCaption(49), std::string("r49"));
}

VELQUIST_QT_TEST_MAIN(AppendResultTest)

#include "append_result_test.moc"
