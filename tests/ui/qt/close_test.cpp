// Closing the real program, in a child process: the maker's web page is requested and the
// process ends with exit code 0, idle or in the middle of a search.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/stall_cases.h"
#include "tests/support/stall_fs_mount.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/qt/test_main.h"
#include "ui/maker_web_page.h"

// Runs close_launcher as a child process and judges the close from outside: by the lines it
// prints, how it exits and, in the first test, what a substitute xdg-open wrote down. The first
// test waits for the child to end and then reads its output in one go. The second reads while the
// child is still running, because there the moment the window disappears is what counts. Each
// _data function fills the table whose columns the test of the same name fetches by name.
class CloseTest : public QObject {
  Q_OBJECT
 private slots:
  void closeRequestOpensWebPageAndEndsWithZero_data();
  void closeRequestOpensWebPageAndEndsWithZero();
  void closeDuringAHungReadTakesTheWindowAwayAtOnce_data();
  void closeDuringAHungReadTakesTheWindowAwayAtOnce();
};

void CloseTest::closeRequestOpensWebPageAndEndsWithZero_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("expectedLine");
  QTest::newRow("idle") << "idle"
                        << "closing, search running: 0";
  // The launcher prints 1 when the start button is disabled at the moment of closing, so this row
  // fails if the close falls outside the search.
  QTest::newRow("during a search") << "search"
                                   << "closing, search running: 1";
}

void CloseTest::closeRequestOpensWebPageAndEndsWithZero() {
  QFETCH(QString, mode);
  QFETCH(QString, expectedLine);
  // A stand-in for xdg-open, first on PATH, that records its arguments.
  QTemporaryDir stubs;
  const QString record = stubs.filePath(QStringLiteral("xdg-open.log"));
  {
    QFile stub(stubs.filePath(QStringLiteral("xdg-open")));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    // Only %1 is filled in by arg; the %s stays for the shell's printf, which writes one argument
    // per line. Appending means that a second request would show up as an extra line instead of
    // overwriting the first.
    stub.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(record).toUtf8());
    stub.close();
    // Without the execute bit the search through PATH would pass over the stub and could reach the
    // desktop's real xdg-open.
    stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner);
  }
  TempTree tree;
  if (mode == u"search") {
    // The files go into 40 folders of 100 each; file 41, for example, becomes d1/f41.txt. The
    // launcher closes at 20 rows, so 4000 matches leave plenty of search still to run at that
    // point.
    for (int i = 0; i < 4000; ++i)
      tree.AddFile("d" + std::to_string(i % 40) + "/f" + std::to_string(i) + ".txt", "a needle");
  }

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PATH"),
                     stubs.path() + u':' + environment.value(QStringLiteral("PATH")));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/close_launcher"),
              {mode, QString::fromStdString(tree.Root().string())});
  QVERIFY(child.waitForFinished(120000));
  const QString output = QString::fromUtf8(child.readAllStandardOutput());

  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 0);
  QVERIFY2(output.contains(expectedLine), qPrintable(output));
  // The launcher prints this line once the click on the start button returns, so its absence shows
  // that the process ended from inside the search.
  QVERIFY2(!output.contains(QStringLiteral("search ended")), qPrintable(output));
  // This word is printed only if the window's close call returns to the launcher; a close that
  // works ends the process before that.
  QVERIFY2(!output.contains(QStringLiteral("ignored")), qPrintable(output));
  QVERIFY2(output.contains(QStringLiteral("window off the screen")), qPrintable(output));
  // A log that does not exist yet reads as an empty string, so the timed comparison tries again
  // instead of failing.
  const auto recorded = [&] {
    QFile file(record);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  };
  // The stand-in is started in the background and may write after the child has ended.
  QTRY_COMPARE_WITH_TIMEOUT(recorded(), QString::fromStdString(MakerWebPageAddress()) + u'\n',
                            20000);
}

void CloseTest::closeDuringAHungReadTakesTheWindowAwayAtOnce_data() {
  QTest::addColumn<QString>("folder");
  // Selects the expected ending: true means the child must finish while the read is still stalled,
  // false that it must outlive the close until the mount releases the read.
  QTest::addColumn<bool>("interruptible");
  QTest::newRow("a read that gives up when interrupted") << "hang-first" << true;
  QTest::newRow("a read that ignores interrupts") << "hang-ignoring-interrupts" << false;
}

// A thread stuck in a read that the file system will not interrupt keeps the process until the
// read fails; the window must be gone before that.
void CloseTest::closeDuringAHungReadTakesTheWindowAwayAtOnce() {
  QFETCH(QString, folder);
  QFETCH(bool, interruptible);
  // An empty reason means the mount can be used; otherwise the row is skipped, not failed.
  if (const std::string why = StallFsMount::WhyUnavailable(); !why.empty()) QSKIP(why.c_str());
  StallFsMount mount(StallCaseEntries());
  QTemporaryDir stubs;
  // Declared after the mount, so that a failed check destroys the child, and thereby kills it,
  // before the mount goes.
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Nothing is opened: the page's hand-over fails quietly.
  environment.insert(QStringLiteral("PATH"), stubs.path());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(environment);
  child.start(
      QCoreApplication::applicationDirPath() + QStringLiteral("/close_launcher"),
      {QStringLiteral("stalled"), QString::fromStdString(mount.PathOf(folder.toStdString()))});
  QString output;
  // Output piles up across calls, so a line that arrived together with an earlier one is still
  // found. The short waits of 10 ms keep the timeout close to its nominal value; running out of
  // time returns false.
  const auto readUntil = [&](const QString& line, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!output.contains(line) && clock.elapsed() < timeoutMs) {
      child.waitForReadyRead(10);
      output += QString::fromUtf8(child.readAllStandardOutput());
    }
    return output.contains(line);
  };

  QVERIFY2(readUntil(QStringLiteral("closing, search running: 1"), 20000), qPrintable(output));
  QElapsedTimer sinceClose;
  sinceClose.start();
  QVERIFY2(readUntil(QStringLiteral("window off the screen"), 1000), qPrintable(output));
  if (interruptible) {
    QVERIFY(child.waitForFinished(2000));
  } else {
    // Here the timeout is the wanted result: the window is already gone, but the process has to be
    // alive still.
    QVERIFY2(!child.waitForFinished(1000), "the process ended under a read that did not");
    mount.ReleaseAll();
    QVERIFY(child.waitForFinished(10000));
  }
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 0);
}

VELQUIST_QT_TEST_MAIN(CloseTest)

#include "close_test.moc"
