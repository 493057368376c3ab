// Searches run from the window's own controls on fixture trees.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <set>

#include "engine/search_state.h"
#include "platform/path_separator.h"
#include "tests/support/locale_scope.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/window_ops.h"

// Builds temporary folder trees, searches them through the window's own controls, and compares the
// rows, status texts and button states with what each tree must give. Qt Test calls the private
// slots in turn and runs a function that has a _data twin once for each row the twin adds.
// SearchFromControls returns when the search is over, so the checks after it read the final state.
// Tests that act in the middle of a search queue a zero timer beforehand, which fires from the
// events the search handles while it runs. Each test makes its own tree and window, but
// searchState is global and outlives them.
class SearchTest : public QObject {
  Q_OBJECT
 private slots:
  void searchFromControlsListsMatchingFiles_data();
  void searchFromControlsListsMatchingFiles();
  void stopClickedDuringSearchEndsItEarly();
  void manyRowsAreAllPresentWhenStartReturns();
  void inputsStayUsableDuringSearch();
  void textTheCodePageCannotHoldIsNotSearched();
  void searchEndingInTheBackgroundAsksForAttention_data();
  void searchEndingInTheBackgroundAsksForAttention();
};

namespace {

// A path below the fixture's root in the platform's spelling.
std::string Native(std::string relative) {
  // Changes nothing where the separator is already '/'. Elsewhere "sub/d.txt" must be respelled
  // before it can equal a caption.
  std::replace(relative.begin(), relative.end(), '/', kPathSeparator);
  return relative;
}

// Built from Root() because Folder() ends in a separator, so the window is given the bare path
// here.
QString ChosenFolderWithoutSeparator(const TempTree& tree) {
  return QString::fromStdString(tree.Root().string());
}

// Sets make the comparison independent of the order in which files were listed. They also fold
// duplicates, so callers check CountResults() as well.
std::set<std::string> AsSet(const std::vector<std::string>& captions) {
  return {captions.begin(), captions.end()};
}

}  // namespace

void SearchTest::searchFromControlsListsMatchingFiles_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("includeSubfolders");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<QString>("examined");
  // The last column is the second status part, which stays empty when subfolders are left out.
  QTest::newRow("flat") << "needle" << false << QStringList{"a.txt", "c.bin"} << "";
  // 7 is the number of files in the whole fixture, b.txt and sub/g.txt included: files examined,
  // not files matched.
  QTest::newRow("subfolders") << "needle" << true
                              << QStringList{"a.txt", "c.bin", "sub/d.txt", "sub/deep/e.txt"}
                              << "7";
  QTest::newRow("subfolders, CJK text") << "搜索词" << true << QStringList{"sub/deep/f.txt"} << "7";
}

void SearchTest::searchFromControlsListsMatchingFiles() {
  QFETCH(QString, text);
  QFETCH(bool, includeSubfolders);
  QFETCH(QStringList, expected);
  QFETCH(QString, examined);
  TempTree tree;
  tree.AddFiles({{"a.txt", "a needle here"},
                 {"b.txt", "nothing"},
                 {"c.bin", std::string("\0\1needle\2", 10)},
                 {"sub/d.txt", "needle"},
                 {"sub/g.txt", "needl"},
                 {"sub/deep/e.txt", "xx needle"},
                 {"sub/deep/f.txt", "中文 搜索词 在此"}});
  OpenWindow window;
  ChooseFolder(*window, ChosenFolderWithoutSeparator(tree));
  QVERIFY(window->图形按钮开始->isEnabled());
  // Stop is enabled before the first search too; it is the end of a search that disables it, as
  // checked below.
  QVERIFY(window->图形按钮停止->isEnabled());

  SearchFromControls(*window, text, includeSubfolders);

  std::set<std::string> wanted;
  for (const QString& path : expected) wanted.insert(Native(path.toStdString()));
  QCOMPARE(AsSet(ResultCaptions()), wanted);
  QCOMPARE(CountResults(), int32_t(expected.size()));
  QCOMPARE(SummaryCount(StatusText(*window, 0)), int(expected.size()));
  QCOMPARE(StatusText(*window, 1), examined);
  QVERIFY(window->图形按钮开始->isEnabled());
  QVERIFY(!window->图形按钮停止->isEnabled());
  // The view catches up with the rows within a frame.
  QTRY_COMPARE(window->超级列表框_结果列表->model()->rowCount(), int(expected.size()));
}

void SearchTest::stopClickedDuringSearchEndsItEarly() {
  constexpr int kFiles = 3000;
  TempTree tree;
  // Files in the root too, so that the root's own file pass has something to search.
  for (int i = 0; i < kFiles; ++i) {
    // Every 31st file goes in the root, 97 of the 3000, and the others in d0 to d29: file 31
    // becomes f31.txt and file 32 becomes d2/f32.txt.
    const std::string folder = i % 31 == 0 ? "" : "d" + std::to_string(i % 30) + "/";
    tree.AddFile(folder + "f" + std::to_string(i) + ".txt", "needle");
  }
  OpenWindow window;
  ChooseFolder(*window, ChosenFolderWithoutSeparator(tree));
  // Runs from the search's own message processing, as a user's click would.
  bool stopWasEnabled = false;
  // The timer cannot fire before the search starts handling events, so the click lands inside
  // SearchFromControls. The button states are noted before the click, since the click itself may
  // change them.
  QTimer::singleShot(0, [&] {
    stopWasEnabled = window->图形按钮停止->isEnabled() && !window->图形按钮开始->isEnabled();
    QTest::mouseClick(window->图形按钮停止, Qt::LeftButton);
  });
  SearchFromControls(*window, QStringLiteral("needle"), true, 0);

  QVERIFY(stopWasEnabled);
  // The two bounds together show that the click came in mid-search: some rows had been placed, and
  // not all files had been reached.
  QVERIFY(CountResults() > 0);
  QVERIFY(CountResults() < kFiles);
  QCOMPARE(SummaryCount(StatusText(*window, 0)), CountResults());
  QVERIFY(StatusText(*window, 1).toInt() < kFiles);
  QVERIFY(window->图形按钮开始->isEnabled());
  QVERIFY(!window->图形按钮停止->isEnabled());
  // The request must not outlast the search it stopped, because searchState is shared with the
  // next one.
  QCOMPARE(searchState.stopRequested, 0);
}

void SearchTest::manyRowsAreAllPresentWhenStartReturns() {
  constexpr int kFiles = 20000;
  TempTree tree;
  std::set<std::string> wanted;
  for (int i = 0; i < kFiles; ++i) {
    // Spreads the files evenly, 100 to a folder: file 205 becomes d5/f205.txt.
    const std::string path = "d" + std::to_string(i % 200) + "/f" + std::to_string(i) + ".txt";
    tree.AddFile(path, "needle");
    wanted.insert(Native(path));
  }
  OpenWindow window;
  ChooseFolder(*window, ChosenFolderWithoutSeparator(tree));
  QElapsedTimer clock;
  clock.start();
  SearchFromControls(*window, QStringLiteral("needle"), true);
  const qint64 elapsed = clock.elapsed();

  // With the set comparison below, this proves that each file is listed exactly once: a duplicate
  // would raise the count, a missing file would change the set.
  QCOMPARE(CountResults(), kFiles);
  const std::vector<std::string> captions = ResultCaptions();
  QCOMPARE(AsSet(captions), wanted);
  QCOMPARE(SummaryCount(StatusText(*window, 0)), kFiles);
  QCOMPARE(StatusText(*window, 1), QString::number(kFiles));
  // The time is only reported; no limit is set on it, so a slow machine does not fail the test.
  qInfo("search through the window, %d matching files in 200 folders: %lld ms", kFiles, elapsed);
}

void SearchTest::inputsStayUsableDuringSearch() {
  constexpr int kFiles = 300;
  TempTree tree;
  // No file lies in the root, so a search that took up the box cleared in mid-run would lose rows
  // and miss the count of 300.
  for (int i = 0; i < kFiles; ++i)
    tree.AddFile("d" + std::to_string(i % 3) + "/f" + std::to_string(i) + ".txt", "needle");
  TempTree other;
  OpenWindow window;
  ChooseFolder(*window, ChosenFolderWithoutSeparator(tree));
  bool searching = false;
  bool chooserEnabled = false;
  QString hint;
  std::string folderChosenMeanwhile;
  // Acts as a user would during the search: clears the subfolder box, then chooses another folder.
  // The hint is read between the two, before the choice can touch the status text.
  QTimer::singleShot(0, [&] {
    searching = !window->图形按钮开始->isEnabled();
    QTest::mouseClick(window->选择框_含子目录, Qt::LeftButton);
    hint = StatusText(*window, 0);
    chooserEnabled = window->图形按钮选择->isEnabled();
    ChooseFolder(*window, QString::fromStdString(other.Folder()));
    folderChosenMeanwhile = searchState.searchFolder;
  });
  SearchFromControls(*window, QStringLiteral("needle"), true);

  QVERIFY(searching);
  QVERIFY(chooserEnabled);
  QCOMPARE(hint, QStringLiteral("  请尽量减少搜索范围。文件多的情况下非常慢！"));
  QCOMPARE(folderChosenMeanwhile, other.Folder());
  // The choice made in mid-search is still there after the search has ended.
  QCOMPARE(window->编辑框_目录路径->text(), QString::fromStdString(other.Folder()));
  // The running search kept its subfolder mode and listed every file it had placed.
  QVERIFY(!window->选择框_含子目录->isChecked());
  QCOMPARE(CountResults(), kFiles);
  QCOMPARE(SummaryCount(StatusText(*window, 0)), kFiles);
  QVERIFY(window->图形按钮开始->isEnabled());
}

// Under a GBK locale an emoji has no bytes: searched as '?', it would list question.txt.
void SearchTest::textTheCodePageCannotHoldIsNotSearched() {
  LocaleScope gbk("zh_CN.GBK");
  if (!gbk.Applied()) QSKIP("locale zh_CN.GBK is not installed");
  TempTree tree;
  // The first file holds 中文 as GBK bytes, the second as UTF-8. Under this locale the search text
  // becomes GBK bytes, so only gbk.txt matches.
  tree.AddFiles(
      {{"gbk.txt", "\xD6\xD0\xCE\xC4"}, {"utf8.txt", "中文"}, {"question.txt", "what??"}});
  OpenWindow window;
  ChooseFolder(*window, ChosenFolderWithoutSeparator(tree));
  SearchFromControls(*window, QStringLiteral("中文"), false);
  QCOMPARE(ResultCaptions(), std::vector<std::string>{"gbk.txt"});

  SearchFromControls(*window, QStringLiteral("中文😀"), false);

  // The row is left from the search before: the refused search neither cleared the list nor added
  // to it.
  QCOMPARE(ResultCaptions(), std::vector<std::string>{"gbk.txt"});
  QCOMPARE(StatusText(*window, 0), QString::fromUtf8(kUnrepresentableTextHint));
  QVERIFY(window->图形按钮开始->isEnabled());
}

void SearchTest::searchEndingInTheBackgroundAsksForAttention_data() {
  QTest::addColumn<bool>("otherWindowActive");
  QTest::newRow("window active") << false;
  QTest::newRow("another window active") << true;
}

// Once the search has ended, and only when the user is elsewhere: the window itself shows the end.
void SearchTest::searchEndingInTheBackgroundAsksForAttention() {
  QFETCH(bool, otherWindowActive);
  TempTree tree;
  tree.AddFiles({{"a.txt", "needle"}, {"b.txt", "nothing"}});
  OpenWindow window;
  ChooseFolder(*window, ChosenFolderWithoutSeparator(tree));
  QWidget elsewhere;
  QWidget& active = otherWindowActive ? elsewhere : *window;
  active.show();
  active.activateWindow();
  // Activation is up to the window system and may come late. Without the wait, the search could
  // end while the wrong window is active.
  QVERIFY(QTest::qWaitForWindowActive(&active));
  std::vector<QWidget*> asked;
  QString part0WhenAsked;
  // Stands in for the real request and records the first status part at the moment of the call,
  // which shows that the summary was already written when attention was asked for.
  window->askForAttention = [&](QWidget* widget) {
    asked.push_back(widget);
    part0WhenAsked = StatusText(*window, 0);
  };

  SearchFromControls(*window, QStringLiteral("needle"), false);

  QCOMPARE(SummaryCount(StatusText(*window, 0)), 1);
  if (otherWindowActive) {
    // Exactly one request, and for the main window itself rather than the active one.
    QCOMPARE(asked, std::vector<QWidget*>{&*window});
    QCOMPARE(SummaryCount(part0WhenAsked), 1);
  } else {
    QVERIFY(asked.empty());
  }
}

VELQUIST_QT_TEST_MAIN(SearchTest)

#include "search_test.moc"
