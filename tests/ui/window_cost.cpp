// Measures what the window costs a large subfolder search: a tree of FILES matching files (60,000
// by default) is searched once through the real window, or, built with VELQUIST_HEADLESS, through
// the engine tests' stand-in window. Prints the search's wall time and, for the real window, the
// time the window's thread spent in window work: the window operations the engine called
// (pumping, appending, status texts, counting) and the events handled while the batch waits
// slept (rows handed over, paints), and the window thread's CPU time for the whole search, to set
// beside the headless build's. Wall times include any wait for a free core, so they grow on a
// busy machine; CPU times do not. Reports figures only; asserts nothing.
//
//   window_cost [FILES [FOLDERS]]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/commands.h"
#include "engine/search_state.h"
#include "engine/window_ops.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// CPU time of the calling thread: unlike wall time, it does not grow when other processes take
// the machine's cores away.
Clock::duration ThreadCpuNow() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

namespace {

fs::path MakeTree(int files, int folders) {
  const fs::path root =
      fs::temp_directory_path() /
      ("velquist-window-cost-" + std::to_string(Clock::now().time_since_epoch().count()));
  for (int i = 0; i < files; ++i) {
    const fs::path folder = root / ("d" + std::to_string(i % folders));
    if (i < folders) fs::create_directories(folder);
    std::ofstream(folder / ("f" + std::to_string(i) + ".txt")) << "some text with a needle in it\n";
  }
  return root;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

}  // namespace

#ifdef VELQUIST_HEADLESS

#include "tests/engine/fake_window.h"

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 60000;
  const int folders = argc > 2 ? std::atoi(argv[2]) : 600;
  const fs::path root = MakeTree(files, folders);
  InitSearchState();
  searchState.searchLock = CreateSearchLock();
  StoreSearchFolder(root.string() + "/");
  ResetFakeWindow();
  fakeWindow.searchText = "needle";
  fakeWindow.includeSubfolders = true;
  const auto start = Clock::now();
  const auto startCpu = ThreadCpuNow();
  OnStartClick();
  const double cpu = Seconds(ThreadCpuNow() - startCpu);
  const double wall = Seconds(Clock::now() - start);
  std::printf("headless: %d files, %d rows, search %.3f s, window thread's CPU %.3f s\n", files,
              CountResults(), wall, cpu);
  fs::remove_all(root);
}

#else

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include "ui/main_window.h"
#include "ui/start_program.h"

namespace {

struct WindowWork {
  Clock::duration operations{};   // inside the window operations the engine called
  Clock::duration pumping{};      // of which inside PumpMessages
  Clock::duration painting{};     // paints, wherever they ran
  Clock::duration handOvers{};    // rows handed over by workers, wherever they ran
  Clock::duration duringWaits{};  // events handled while a batch wait slept
  long pumps = 0;
  long paints = 0;
  bool inWait = false;
  int depth = 0;
} work;

bool OnWindowThread() { return QThread::currentThread() == qApp->thread(); }

template <typename Call>
Clock::duration Timed(Call call) {
  if (!OnWindowThread() || work.depth > 0) {
    call();
    return {};
  }
  ++work.depth;
  const auto start = Clock::now();
  call();
  const Clock::duration spent = Clock::now() - start;
  work.operations += spent;
  --work.depth;
  return spent;
}

class TimedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::MetaCall) {
      const auto start = Clock::now();
      const bool handled = NotifyTimed(receiver, event);
      (event->type() == QEvent::MetaCall ? work.handOvers : work.painting) += Clock::now() - start;
      if (event->type() == QEvent::UpdateRequest) ++work.paints;
      return handled;
    }
    return NotifyTimed(receiver, event);
  }

 private:
  bool NotifyTimed(QObject* receiver, QEvent* event) {
    if (!work.inWait || work.depth > 0) return QApplication::notify(receiver, event);
    ++work.depth;
    const auto start = Clock::now();
    const bool handled = QApplication::notify(receiver, event);
    work.duringWaits += Clock::now() - start;
    --work.depth;
    return handled;
  }
};

void Settle() {
  QEventLoop loop;
  QTimer::singleShot(300, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

// The engine's calls into the window pass through these (linked with --wrap).
extern "C" {
void __real__Z12PumpMessagesv();
void __real__Z13SetStatusTextiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    int32_t, const std::string&);
void __real__Z12AppendResultRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    const std::string&);
int32_t __real__Z12CountResultsv();
void __real__Z12ClearResultsv();
void __real__Z19WaitForWorkerReporti(int32_t);

void __wrap__Z12PumpMessagesv() {
  ++work.pumps;
  work.pumping += Timed([] { __real__Z12PumpMessagesv(); });
}
void __wrap__Z13SetStatusTextiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    int32_t part, const std::string& text) {
  Timed([&] {
    __real__Z13SetStatusTextiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(part, text);
  });
}
void __wrap__Z12AppendResultRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    const std::string& caption) {
  Timed([&] {
    __real__Z12AppendResultRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(caption);
  });
}
int32_t __wrap__Z12CountResultsv() {
  int32_t count = 0;
  Timed([&] { count = __real__Z12CountResultsv(); });
  return count;
}
void __wrap__Z12ClearResultsv() {
  Timed([] { __real__Z12ClearResultsv(); });
}
void __wrap__Z19WaitForWorkerReporti(int32_t maxMilliseconds) {
  work.inWait = true;
  __real__Z19WaitForWorkerReporti(maxMilliseconds);
  work.inWait = false;
}
}

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 60000;
  const int folders = argc > 2 ? std::atoi(argv[2]) : 600;
  const fs::path root = MakeTree(files, folders);
  int qtArgc = 1;
  TimedApplication application(qtArgc, argv);
  InitSearchState();
  std::unique_ptr<MainWindow> window = CreateMainWindow();
  Settle();
  StoreSearchFolder(root.string() + "/");
  window->文本查找框->setText(QStringLiteral("needle"));
  window->选择框_含子目录->setChecked(true);
  work = WindowWork{};

  const auto start = Clock::now();
  const auto startCpu = ThreadCpuNow();
  window->图形按钮开始->click();
  const double cpu = Seconds(ThreadCpuNow() - startCpu);
  const double wall = Seconds(Clock::now() - start);
  std::printf("window thread's CPU during the search: %.3f s\n", cpu);
  const double windowTime = Seconds(work.operations + work.duringWaits);
  std::printf(
      "window (%s): %d files, %d rows, search %.3f s; window work %.3f s (operations %.3f s, "
      "of which pumping %.3f s; events during waits %.3f s), %ld pumps, %ld paints; painting "
      "%.3f s, rows handed over %.3f s\n",
      qPrintable(QApplication::platformName()), files, CountResults(), wall, windowTime,
      Seconds(work.operations), Seconds(work.pumping), Seconds(work.duringWaits), work.pumps,
      work.paints, Seconds(work.painting), Seconds(work.handOvers));
  window.reset();
  fs::remove_all(root);
}

#endif
