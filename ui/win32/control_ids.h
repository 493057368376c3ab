#pragma once

// The control IDs of MainWindow's controls and of the items of "操作", as WM_COMMAND and WM_NOTIFY
// carry them. None is IDOK (1) or IDCANCEL (2): the dialog keys send those to the main window.

#include "ui/control_table.h"

// The controls from 1001 on, in the order of the design's table (IdOf).
enum class ControlId : int {
  外形框1 = 1001,
  编辑框_目录路径 = 1002,
  图形按钮选择 = 1003,
  选择框_含子目录 = 1004,
  标签7 = 1005,
  组合框_最大线程组 = 1006,
  图形按钮开始 = 1007,
  标签5 = 1008,
  标签_单线内存 = 1009,
  组合框_单线内存 = 1010,
  图形按钮停止 = 1011,
  文本查找框 = 1012,
  外形框4 = 1013,
  超级列表框_结果列表 = 1014,
  超文本浏览框1 = 1015,
  状态条1 = 1016,
  默认方式打开 = 2001,
  默认编辑器打开 = 2002,
  浏览所在文件夹 = 2003,
};

constexpr int IdNumber(ControlId id) { return static_cast<int>(id); }

constexpr ControlId IdOf(ControlName name) {
  return static_cast<ControlId>(IdNumber(ControlId::外形框1) + static_cast<int>(name));
}
static_assert(IdOf(ControlName::状态条1) == ControlId::状态条1);

// The program's icon in velquist.rc.
inline constexpr int kIconResourceId = 1;
