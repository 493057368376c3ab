#pragma once

#include <QApplication>
#include <QBasicTimer>
#include <QWidget>
#include <functional>

#include "ui/control_table.h"
#include "ui/qt/frame_clock.h"
#include "ui/qt/image_button.h"
#include "ui/qt/result_list_model.h"
#include "ui/qt/result_list_view.h"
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

// The one window. Controls keep their design rectangles for the window's life; nothing lays them
// out again.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  // Any control by its name.
  QWidget* Control(ControlName name) const;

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

 private:
  // Makes the control `name` in its container, at its design rectangle, with its text at start.
  template <typename Widget>
  Widget* Make(ControlName name);

  QWidget* controls_[kControlCount] = {};
};

// The window the window operations act on; set while a MainWindow exists.
extern MainWindow* mainWindow;

// The status bar, docked along the bottom edge, keeps its design height.
inline constexpr int kStatusBarHeight = RowOf(ControlName::状态条1).rect.height;
// Qt sizes the client area and leaves the frame to the desktop: the window ends where the design's
// status bar does, so that the docked bar stands at its design top of 360, 2 pixels lower than in
// the client area Windows' classic frame leaves.
inline constexpr int kClientWidth = kDesignClientSize.width;
inline constexpr int kClientHeight = RowOf(ControlName::状态条1).rect.top + kStatusBarHeight;
