// Choosing the search folder, and the hints shown when the user touches the inputs.

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "engine/search_state.h"
#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"

// Chooses folders and clicks inputs the way a user would, then checks where the result must
// appear: the stored search folder, the path box and the first status part. ChooseFolder from the
// fixture answers the dialog with a given text and returns the dialog's title; an empty answer
// plays the cancelled dialog. Each test opens its own window.
class FolderAndHintsTest : public QObject {
  Q_OBJECT
 private slots:
  void chosenFolderIsStoredWithOneFinalSeparator_data();
  void chosenFolderIsStoredWithOneFinalSeparator();
  void cancelledDialogChangesNothing_data();
  void cancelledDialogChangesNothing();
  void touchingInputsShowsHints_data();
  void touchingInputsShowsHints();
  void subfoldersBoxStillToggles();
};

void FolderAndHintsTest::chosenFolderIsStoredWithOneFinalSeparator_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("folder");
  QTest::newRow("without final separator") << "/data/projects"
                                           << "/data/projects/";
  QTest::newRow("with final separator") << "/data/projects/"
                                        << "/data/projects/";
  // The root already ends in a separator, so it must stay "/" and not become "//".
  QTest::newRow("root folder") << "/"
                               << "/";
  QTest::newRow("CJK name") << "/数据/项目"
                            << "/数据/项目/";
}

void FolderAndHintsTest::chosenFolderIsStoredWithOneFinalSeparator() {
  QFETCH(QString, answer);
  QFETCH(QString, folder);
  OpenWindow window;
  const QString title = ChooseFolder(*window, answer);
  QCOMPARE(title, QStringLiteral("Please choose a catalogue"));
  QCOMPARE(QString::fromStdString(searchState.searchFolder), folder);
  // The box keeps the answer as given, while the stored folder and the status part carry the final
  // separator: "/data/projects" in the box, "/data/projects/" in the other two.
  QCOMPARE(window->编辑框_目录路径->text(), answer);
  QCOMPARE(StatusText(*window, 0), folder);
}

void FolderAndHintsTest::cancelledDialogChangesNothing_data() {
  QTest::addColumn<QString>("earlierChoice");
  // An empty earlier choice makes the test skip the first dialog, so the cancel meets the window
  // as it opened.
  QTest::newRow("before any choice") << "";
  QTest::newRow("after a choice") << "/data/projects";
}

void FolderAndHintsTest::cancelledDialogChangesNothing() {
  QFETCH(QString, earlierChoice);
  OpenWindow window;
  if (!earlierChoice.isEmpty()) ChooseFolder(*window, earlierChoice);
  // Taken after the earlier choice and before the cancel. Comparing with these copies lets one
  // test body serve both rows, whatever the starting values are.
  const std::string folderBefore = searchState.searchFolder;
  const QString boxBefore = window->编辑框_目录路径->text();
  const QString part0Before = StatusText(*window, 0);

  ChooseFolder(*window, QString());

  QCOMPARE(searchState.searchFolder, folderBefore);
  QCOMPARE(window->编辑框_目录路径->text(), boxBefore);
  QCOMPARE(StatusText(*window, 0), part0Before);
}

void FolderAndHintsTest::touchingInputsShowsHints_data() {
  QTest::addColumn<QString>("control");
  // With a folder chosen first, the status part already shows that folder, so the hint has to
  // replace it.
  QTest::addColumn<bool>("afterFolder");
  QTest::addColumn<QString>("hint");
  const QString subfolders = QStringLiteral("  请尽量减少搜索范围。文件多的情况下非常慢！");
  const QString searchBox = QStringLiteral("  在此输入你要查找的内容，比如 Oxandre");
  QTest::newRow("subfolders box") << "选择框_含子目录" << false << subfolders;
  QTest::newRow("subfolders box after a folder") << "选择框_含子目录" << true << subfolders;
  QTest::newRow("search box") << "文本查找框" << false << searchBox;
  QTest::newRow("search box after a folder") << "文本查找框" << true << searchBox;
}

void FolderAndHintsTest::touchingInputsShowsHints() {
  QFETCH(QString, control);
  QFETCH(bool, afterFolder);
  QFETCH(QString, hint);
  OpenWindow window;
  if (afterFolder) ChooseFolder(*window, QStringLiteral("/data"));
  // Looked up as a plain QWidget, because the rows name controls of different classes.
  auto* widget = window->findChild<QWidget*>(control);
  QVERIFY(widget != nullptr);
  QTest::mouseClick(widget, Qt::LeftButton);
  QCOMPARE(StatusText(*window, 0), hint);
  // Shown again on every touch, also after something else replaced it.
  window->statusParts[0]->SetText(QStringLiteral("other"));
  // For the check box this second click clears the tick that the first one set, so the hint must
  // come on both changes.
  QTest::mouseClick(widget, Qt::LeftButton);
  QCOMPARE(StatusText(*window, 0), hint);
}

// Guards against a hint handler that consumes the mouse event: the hint would still appear, but
// the box would no longer change.
void FolderAndHintsTest::subfoldersBoxStillToggles() {
  OpenWindow window;
  QTest::mouseClick(window->选择框_含子目录, Qt::LeftButton);
  QVERIFY(window->选择框_含子目录->isChecked());
  QTest::mouseClick(window->选择框_含子目录, Qt::LeftButton);
  QVERIFY(!window->选择框_含子目录->isChecked());
}

VELQUIST_QT_TEST_MAIN(FolderAndHintsTest)

#include "folder_and_hints_test.moc"
