// Result rows handed to other programs: copied with Ctrl+C and dragged out of the list, as the
// files' URLs (for file managers) and as the paths' text (for editors).

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/search_state.h"
#include "platform/shell_services.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/window_ops.h"

class RowsAsFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void ctrlCCopiesTheFilesAsFilesAndThePathsAsText();
  void draggedRowsCarryTheFilesAndThePathsAsACopyOrLink();
  void rowsDroppedBackOnTheWindowChooseNothing();
};

namespace {

constexpr char kGnomeCopiedFiles[] = "x-special/gnome-copied-files";

// A name past Windows' old limit of 260 characters, which some programs still assume.
std::string LongPath() {
  const std::string folder(100, 'd');
  return folder + "/" + folder + "/" + std::string(80, 'f') + ".txt";
}

// A search of a fresh folder listing a plain file, a CJK name, a long path, a name that is not
// UTF-8 and a file deleted since: rows 0 to 4.
struct ListedFiles {
  explicit ListedFiles(MainWindow& window) {
    for (const std::string& caption : captions) tree.AddFile(caption, "needle");
    SearchIn(window, QString::fromStdString(tree.Root().string()));
    for (const std::string& caption : captions) AppendResult(caption);
    window.resultRows->AnnounceRows();
    std::filesystem::remove(tree.PathOf(captions[4]));
  }
  std::string PathOf(int row) const { return tree.Folder() + captions[size_t(row)]; }

  TempTree tree;
  const std::string captions[5] = {"a.txt", "目录/文件.txt", LongPath(), "caf\xE9.txt", "gone.txt"};
};

QByteArray UrlList(const std::vector<std::string>& paths, const char* separator) {
  QByteArray list;
  for (const std::string& path : paths)
    list.append(QByteArray::fromStdString(FileUrlOf(path))).append(separator);
  return list;
}

// What a file manager and an editor find in `data`: the files rows 0 to 3, every path as text.
void CheckHandsTheListedRows(const QMimeData& data, const ListedFiles& files) {
  const QList<QUrl> urls = data.urls();
  QCOMPARE(urls.size(), 4);
  // A proper local file URL: what a file manager resolves it to is the file itself.
  for (int row : {0, 1, 2}) {
    QCOMPARE(urls[row], QUrl::fromLocalFile(QString::fromStdString(files.PathOf(row))));
    QCOMPARE(urls[row].toLocalFile(), QString::fromStdString(files.PathOf(row)));
  }
  // Byte for byte, whatever the bytes: é in Latin-1 is not UTF-8.
  QCOMPARE(urls[3].toEncoded(), QByteArray::fromStdString(FileUrlOf(files.PathOf(3))));
  QVERIFY(urls[3].toEncoded().endsWith("/caf%E9.txt"));

  std::vector<std::string> existing;
  for (int row : {0, 1, 2, 3}) existing.push_back(files.PathOf(row));
  QCOMPARE(data.data(QStringLiteral("text/uri-list")), UrlList(existing, "\r\n"));
  QByteArray copied = "copy\n" + UrlList(existing, "\n");
  copied.chop(1);
  QCOMPARE(data.data(kGnomeCopiedFiles), copied);

  QString text;
  for (int row = 0; row < 5; ++row)
    text += QFile::decodeName(QByteArray::fromStdString(files.PathOf(row))) + (row < 4 ? "\n" : "");
  QCOMPARE(data.text(), text);
}

}  // namespace

void RowsAsFilesTest::ctrlCCopiesTheFilesAsFilesAndThePathsAsText() {
  OpenWindow window;
  const ListedFiles files(*window);
  QTableView* list = window->超级列表框_结果列表;
  list->setFocus();
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  QVERIFY(data != nullptr);
  CheckHandsTheListedRows(*data, files);

  // Only rows whose files are gone: the text alone, no empty list of files.
  list->selectionModel()->select(list->model()->index(4, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  data = QGuiApplication::clipboard()->mimeData();
  QVERIFY(!data->hasUrls());
  QVERIFY(!data->hasFormat(kGnomeCopiedFiles));
  QCOMPARE(data->text(), QString::fromStdString(files.PathOf(4)));
}

void RowsAsFilesTest::draggedRowsCarryTheFilesAndThePathsAsACopyOrLink() {
  OpenWindow window;
  const ListedFiles files(*window);
  QTableView* list = window->超级列表框_结果列表;
  QAbstractItemModel* model = list->model();
  QCOMPARE(list->dragDropMode(), QAbstractItemView::DragOnly);
  QVERIFY(model->flags(model->index(0, 0)).testFlag(Qt::ItemIsDragEnabled));
  QCOMPARE(model->supportedDragActions(), Qt::CopyAction | Qt::LinkAction);

  // The view hands the selected rows in the order they were selected in.
  const std::unique_ptr<QMimeData> data(
      model->mimeData({model->index(3, 0), model->index(1, 0), model->index(4, 0),
                       model->index(0, 0), model->index(2, 0)}));
  QVERIFY(data != nullptr);
  CheckHandsTheListedRows(*data, files);
}

void RowsAsFilesTest::rowsDroppedBackOnTheWindowChooseNothing() {
  OpenWindow window;
  const ListedFiles files(*window);
  const std::string searched = searchState.searchFolder;
  QAbstractItemModel* model = window->超级列表框_结果列表->model();
  const std::unique_ptr<QMimeData> rows(model->mimeData({model->index(1, 0)}));
  QWidget* const targets[] = {window->超级列表框_结果列表->viewport(), window->编辑框_目录路径,
                              window->文本查找框};
  for (QWidget* target : targets) {
    QCOMPARE(DropOn(target, *rows), Qt::IgnoreAction);
    QCOMPARE(searchState.searchFolder, searched);
  }
  QCOMPARE(window->文本查找框->text(), QString());

  // The same file dragged in from a file manager chooses its folder.
  QMimeData fromOutside;
  fromOutside.setUrls(rows->urls());
  QCOMPARE(DropOn(window->超级列表框_结果列表->viewport(), fromOutside), Qt::CopyAction);
  QCOMPARE(searchState.searchFolder, files.tree.Folder() + "目录/");
}

VELQUIST_QT_TEST_MAIN(RowsAsFilesTest)

#include "rows_as_files_test.moc"
