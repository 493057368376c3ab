#include "ui/qt/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QTextBrowser>
#include <QUrl>
#include <string>
#include <vector>

#include "engine/commands.h"
#include "engine/search_state.h"
#include "ui/control_tips.h"
#include "ui/dropped_paths.h"
#include "ui/folder_chooser.h"
#include "ui/maker_web_page.h"
#include "ui/qt/native_text.h"
#include "ui/qt/rows_mime_data.h"
#include "ui/result_actions.h"
#include "ui/search_keys.h"
#include "ui/start_program.h"

MainWindow* mainWindow = nullptr;

namespace {

// A panel: a thin sunken frame around the controls it holds.
QFrame* Sunken(QFrame* panel) {
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);
  return panel;
}

// An image button's text is drawn on its faces; the other controls show theirs.
void ShowStartText(QWidget* control, const ControlRow& row) {
  const QString text = QString::fromUtf8(row.text);
  switch (row.kind) {
    case ControlKind::EditBox: static_cast<QLineEdit*>(control)->setText(text); break;
    case ControlKind::CheckBox: static_cast<QCheckBox*>(control)->setText(text); break;
    case ControlKind::Label: static_cast<QLabel*>(control)->setText(text); break;
    default: break;
  }
}

// The local paths a drag carries, as native paths: none for text or remote addresses.
std::vector<std::string> LocalPathsOf(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(QStringToNative(url.toLocalFile()));
  return paths;
}

bool IsDragOrDrop(QEvent::Type type) {
  return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

// Takes a drag of local paths as a copy, or as a link where only that is offered: the paths are
// only read, and a move would let the file manager delete what was dropped. Rows dragged out of
// the result list and dropped back on the window choose nothing.
bool AcceptLocalPaths(QDropEvent* event) {
  if (qobject_cast<const RowsMimeData*>(event->mimeData()) != nullptr) return false;
  if (LocalPathsOf(event->mimeData()).empty()) return false;
  const Qt::DropActions offered = event->possibleActions();
  const Qt::DropAction action = offered.testFlag(Qt::CopyAction)   ? Qt::CopyAction
                                : offered.testFlag(Qt::LinkAction) ? Qt::LinkAction
                                                                   : Qt::IgnoreAction;
  if (action == Qt::IgnoreAction) return false;
  event->setDropAction(action);
  event->accept();
  return true;
}

// Runs `routine` on a click of `button` only while it is enabled: a click can arrive after the
// button was disabled (an accessible Press lands 100 ms later, by then a search may run).
void OnEnabledClick(QAbstractButton* button, void (*routine)()) {
  QObject::connect(button, &QAbstractButton::clicked, button, [button, routine] {
    if (button->isEnabled()) routine();
  });
}

}  // namespace

QWidget* MainWindow::Control(ControlName name) const {
  return controls_[static_cast<size_t>(name)];
}

template <typename Widget>
Widget* MainWindow::Make(ControlName name) {
  const ControlRow& row = RowOf(name);
  auto* control = new Widget(row.container ? Control(*row.container) : this);
  control->setObjectName(QString::fromUtf8(row.nameText));
  control->setGeometry(row.rect.left, row.rect.top, row.rect.width, row.rect.height);
  ShowStartText(control, row);
  controls_[static_cast<size_t>(name)] = control;
  return control;
}

MainWindow::MainWindow() {
  // The icons are compiled into this static library; its resources must be registered by hand.
  Q_INIT_RESOURCE(icons);
  mainWindow = this;
  setWindowTitle(QStringLiteral("Velquist"));
  // Every size the resources hold, so that the desktop scales none from another.
  QIcon icon;
  for (const QFileInfo& file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
    icon.addFile(file.filePath());
  setWindowIcon(icon);
  setFixedSize(kClientWidth, kClientHeight);
  move(kDesignWindow.left, kDesignWindow.top);

  外形框1 = Sunken(Make<QFrame>(ControlName::外形框1));
  编辑框_目录路径 = Make<QLineEdit>(ControlName::编辑框_目录路径);
  图形按钮选择 = Make<ImageButton>(ControlName::图形按钮选择);
  选择框_含子目录 = Make<QCheckBox>(ControlName::选择框_含子目录);
  标签7 = Make<QLabel>(ControlName::标签7);
  组合框_最大线程组 = Make<QComboBox>(ControlName::组合框_最大线程组);
  图形按钮开始 = Make<ImageButton>(ControlName::图形按钮开始);
  标签5 = Make<QLabel>(ControlName::标签5);
  标签_单线内存 = Make<QLabel>(ControlName::标签_单线内存);
  组合框_单线内存 = Make<QComboBox>(ControlName::组合框_单线内存);
  图形按钮停止 = Make<ImageButton>(ControlName::图形按钮停止);
  文本查找框 = Make<QLineEdit>(ControlName::文本查找框);
  外形框4 = Sunken(Make<QFrame>(ControlName::外形框4));
  超级列表框_结果列表 = Make<ResultListView>(ControlName::超级列表框_结果列表);
  超文本浏览框1 = Make<QTextBrowser>(ControlName::超文本浏览框1);
  状态条1 = Make<QStatusBar>(ControlName::状态条1);
  // Docked along the bottom edge, as wide as the window, rather than at its design rectangle.
  状态条1->setGeometry(0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight);

  for (const auto& choice : ThreadCountChoices)
    组合框_最大线程组->addItem(QString::fromUtf8(choice.caption));
  组合框_最大线程组->setCurrentIndex(4);
  for (const auto& choice : BlockSizeChoices)
    组合框_单线内存->addItem(QString::fromUtf8(choice.caption));
  组合框_单线内存->setCurrentIndex(0);

  frameClock = new FrameClock(this);
  resultRows = new ResultListModel(frameClock, this);
  auto* list = 超级列表框_结果列表;
  list->setModel(resultRows);
  list->setShowGrid(false);
  list->setWordWrap(false);
  list->verticalHeader()->hide();
  list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
  list->horizontalHeader()->setHighlightSections(false);
  list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Rows are dragged out; a drop on the list is the window's, which chooses a folder.
  list->setDragDropMode(QAbstractItemView::DragOnly);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the list for the next control instead of moving between its rows.
  list->setTabKeyNavigation(false);
  list->setContextMenuPolicy(Qt::PreventContextMenu);
  // New rows reach the view once per frame, laid out at once so that the frame paints once.
  connect(frameClock, &FrameClock::frame, this, [this] {
    if (resultRows->AnnounceRows()) 超级列表框_结果列表->LayOutAppendedRows();
  });
  list->horizontalHeader()->setStretchLastSection(false);
  list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
  list->horizontalHeader()->resizeSection(0, kResultColumnWidth);
  resultTips = new ResultTips(list, resultRows);

  // The hidden HTML view only holds the address; it never fetches anything from a network.
  超文本浏览框1->setOpenLinks(false);
  超文本浏览框1->setOpenExternalLinks(false);
  超文本浏览框1->setSource(QUrl(QString::fromStdString(MakerWebPageAddress())));
  超文本浏览框1->hide();

  状态条1->setSizeGripEnabled(false);
  const QString partDescriptions[2] = {QStringLiteral("提示、所选文件夹与搜索结果"),
                                       QStringLiteral("已检查的文件数")};
  // The results in part 0 are news; the count of files examined in part 1 is read on demand.
  for (int part = 0; part < 2; ++part) {
    statusParts[part] = new StatusPart(frameClock, partDescriptions[part], part == 0, 状态条1);
    statusParts[part]->setObjectName(QStringLiteral("状态条1_part%1").arg(part));
  }
  statusParts[0]->setGeometry(0, 0, kStatusPart0Width, kStatusBarHeight);
  statusParts[1]->setGeometry(kStatusPart0Width, 0, kClientWidth - kStatusPart0Width,
                              kStatusBarHeight);

  操作 = new QMenu(QStringLiteral("操作"), this);
  操作->setObjectName(QStringLiteral("操作"));
  默认方式打开 = 操作->addAction(QStringLiteral("默认方式打开"));
  默认编辑器打开 = 操作->addAction(QStringLiteral("默认编辑器打开"));
  浏览所在文件夹 = 操作->addAction(QStringLiteral("浏览所在文件夹"));

  图形按钮选择->setToolTip(QString::fromUtf8(kControlTips.图形按钮选择));
  图形按钮开始->setToolTip(QString::fromUtf8(kControlTips.图形按钮开始));
  图形按钮停止->setToolTip(QString::fromUtf8(kControlTips.图形按钮停止));
  组合框_最大线程组->setToolTip(QString::fromUtf8(kControlTips.组合框_最大线程组));
  组合框_单线内存->setToolTip(QString::fromUtf8(kControlTips.组合框_单线内存));

  const std::vector<ControlName> tabOrder = TabOrder();
  for (size_t i = 1; i < tabOrder.size(); ++i)
    setTabOrder(Control(tabOrder[i - 1]), Control(tabOrder[i]));

  setAcceptDrops(true);
  编辑框_目录路径->installEventFilter(this);

  OnEnabledClick(图形按钮选择, OnSelectFolderClick);
  OnEnabledClick(选择框_含子目录, OnSubfoldersClick);
  OnEnabledClick(图形按钮开始, OnStartClick);
  OnEnabledClick(图形按钮停止, OnStopClick);
  文本查找框->installEventFilter(this);
  connect(文本查找框, &QLineEdit::returnPressed, this, [] { OnSearchBoxEnter(); });
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          [] { OnEscapeKey(); });
  connect(list, &ResultListView::rightPressed, this, [] { OnResultRightDown(); });
  connect(list, &ResultListView::menuKeyPressed, this, [] { OnResultMenuKey(); });
  connect(list, &QAbstractItemView::doubleClicked, this, [] { OnOpenDefault(); });
  connect(list, &ResultListView::enterPressed, this, [] { OnOpenDefault(); });
  connect(list, &ResultListView::copyPressed, this, [] { OnCopyResultPaths(); });
  connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [] { OnResultCurrentChanged(); });
  connect(默认方式打开, &QAction::triggered, this, [] { OnOpenDefault(); });
  connect(默认编辑器打开, &QAction::triggered, this, [] { OnOpenEditor(); });
  connect(浏览所在文件夹, &QAction::triggered, this, [] { OnExploreFolder(); });
}

MainWindow::~MainWindow() {
  if (mainWindow == this) mainWindow = nullptr;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  OnWindowCloseQuery();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { AcceptLocalPaths(event); }

void MainWindow::dropEvent(QDropEvent* event) {
  if (AcceptLocalPaths(event)) OnPathsDropped(LocalPathsOf(event->mimeData()));
}

bool MainWindow::event(QEvent* event) {
  // On a screen of another pixel ratio the faces would be scaled, and blurred: paint them anew.
  if (event->type() == QEvent::ScreenChangeInternal) {
    const QPixmap face = 图形按钮选择->FacePixmap(ImageButton::Face::Normal);
    if (!face.isNull() && face.devicePixelRatio() != devicePixelRatioF()) PaintButtonFaces();
  }
  return QWidget::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The edit boxes take dropped text as typing; folders and files dropped on them are the
  // window's.
  if ((watched == 编辑框_目录路径 || watched == 文本查找框) && IsDragOrDrop(event->type()) &&
      !LocalPathsOf(static_cast<QDropEvent*>(event)->mimeData()).empty()) {
    if (event->type() == QEvent::Drop)
      dropEvent(static_cast<QDropEvent*>(event));
    else
      AcceptLocalPaths(static_cast<QDropEvent*>(event));
    return true;
  }
  if (watched == 文本查找框 && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    OnSearchBoxLeftDown();
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::timerEvent(QTimerEvent* event) {
  if (event->timerId() == batchWaitTimer.timerId()) {
    batchWaitTimer.stop();
    return;
  }
  QWidget::timerEvent(event);
}
