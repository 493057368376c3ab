#pragma once

#include <QApplication>
#include <QBasicTimer>
#include <QTableView>
#include <QWidget>
#include <functional>

#include "ui/qt/frame_clock.h"
#include "ui/qt/image_button.h"
#include "ui/qt/result_list_model.h"
#include "ui/qt/result_tips.h"
#include "ui/qt/status_part.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTextBrowser;

// The report list of results: one column under a header, whole rows selected. A table view,
// because it takes in appended rows without laying out every row again, and rows appended below
// the visible ones repaint only the scroll bar. It makes the row under a right press current
// before it reports the press, so the menu acts on the row pointed at. Several rows may be selected
// for copying; the current row alone is the menu's.
class ResultListView : public QTableView {
  Q_OBJECT

 public:
  using QTableView::QTableView;
  // Lays out the rows appended since the last layout now, repainting only what they change.
  void LayOutAppendedRows();
  void doItemsLayout() override;
  void reset() override;
  bool event(QEvent* event) override;

 signals:
  void rightPressed();
  // Shift+F10 or the Menu key: the menu is asked for at the current row.
  void menuKeyPressed();
  // Enter on the list: the current row is to be opened.
  void enterPressed();
  // The copy key (Ctrl+C): the selected rows' paths go to the clipboard.
  void copyPressed();
  // A key made another row current.
  void currentMovedByKey();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;

 private:
  // The first row appended since the last layout; -1 when the rows changed otherwise or not.
  int firstAppendedRow_ = -1;
  // The appended rows were laid out already; the delayed layout the insertion scheduled has
  // nothing left to do.
  bool appendedRowsLaidOut_ = false;
};

// The one window. Controls keep their design rectangles for the window's life; nothing lays them
// out again.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  QFrame* 外形框1;
  QLineEdit* 编辑框_目录路径;
  ImageButton* 图形按钮选择;
  QCheckBox* 选择框_含子目录;
  QLabel* 标签7;
  QComboBox* 组合框_最大线程组;
  ImageButton* 图形按钮开始;
  QLabel* 标签5;
  QLabel* 标签_单线内存;
  QComboBox* 组合框_单线内存;
  ImageButton* 图形按钮停止;
  QLineEdit* 文本查找框;
  QFrame* 外形框4;
  ResultListView* 超级列表框_结果列表;
  QTextBrowser* 超文本浏览框1;
  QStatusBar* 状态条1;
  FrameClock* frameClock;
  StatusPart* statusParts[2];
  ResultListModel* resultRows;
  ResultTips* resultTips;
  QMenu* 操作;
  QAction* 默认方式打开;
  QAction* 默认编辑器打开;
  QAction* 浏览所在文件夹;
  // Bounds the batch wait; its expiry only wakes the event loop.
  QBasicTimer batchWaitTimer;
  // Asks the desktop to draw the user back to the window until it is active again (a flashing
  // or marked taskbar entry). Tests record the request: the offscreen platform shows none.
  std::function<void(QWidget*)> askForAttention = [](QWidget* window) {
    QApplication::alert(window);
  };

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Folders and files from the file manager, dropped anywhere on the window.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
};

// The window the window operations act on; set while a MainWindow exists.
extern MainWindow* mainWindow;

// The client area: the design's outer 405 × 403 less a 3-pixel frame on each side and a 20-pixel
// caption, which puts the docked 20-pixel status bar at its design top of 360.
inline constexpr int kClientWidth = 399;
inline constexpr int kClientHeight = 380;
inline constexpr int kStatusBarHeight = 20;
inline constexpr int kStatusPart0Width = 300;
