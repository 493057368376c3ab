#pragma once

// MainWindow's controls as the design lays them out, read by both windows to create, place and
// find them. Rectangles are in design pixels (96 DPI), relative to the container's client area.
// What only one toolkit needs (a window class, a style, a widget type) stays with that window,
// keyed by the rows of this table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/window_ops.h"
#include "platform/root_folder.h"

// Every control of MainWindow, in the order of the design's table.
enum class ControlName {
  外形框1,
  编辑框_目录路径,
  图形按钮选择,
  选择框_含子目录,
  标签7,
  组合框_最大线程组,
  图形按钮开始,
  标签5,
  标签_单线内存,
  组合框_单线内存,
  图形按钮停止,
  文本查找框,
  外形框4,
  超级列表框_结果列表,
  超文本浏览框1,
  状态条1,
};
inline constexpr size_t kControlCount = 16;

enum class ControlKind {
  Panel,
  EditBox,
  ImageButton,
  CheckBox,
  Label,
  DropDownList,
  ReportList,
  // Never shown: it only holds the maker's page address.
  HtmlView,
  // Docked along the bottom edge, as wide as the window: its design rectangle is not kept.
  StatusBar,
};

struct DesignRect {
  int left, top, width, height;
};

struct DesignSize {
  int width, height;
};

struct ControlRow {
  ControlName name;
  // The name as text (UTF-8), as tools that look at the window see it.
  const char* nameText;
  ControlKind kind;
  // The panel that holds it; none for MainWindow itself.
  std::optional<ControlName> container;
  DesignRect rect;
  // Its text at start (UTF-8): a caption, the folder shown, an image button's name.
  const char* text;
  // Its place, from 0, in the order Tab moves in; none for a control Tab passes by.
  std::optional<int> tabOrder;
  // Its role: the control the engine reads or switches it as, if any; for a label, the control it
  // names.
  std::optional<WindowControl> engineControl;
  std::optional<ControlName> labelFor;
};

// Tab follows the order of a search: where, what and how, then start, stop and the results.
// clang-format off
inline constexpr std::array<ControlRow, kControlCount> kControlTable = {{
    {ControlName::外形框1, "外形框1", ControlKind::Panel, std::nullopt, {4, 3, 393, 125}, "", std::nullopt, std::nullopt, std::nullopt},
    {ControlName::编辑框_目录路径, "编辑框_目录路径", ControlKind::EditBox, ControlName::外形框1, {7, 5, 273, 32}, kRootFolder, 0, std::nullopt, std::nullopt},
    {ControlName::图形按钮选择, "图形按钮选择", ControlKind::ImageButton, ControlName::外形框1, {286, 5, 100, 32}, "选择文件夹", 1, std::nullopt, std::nullopt},
    {ControlName::选择框_含子目录, "选择框_含子目录", ControlKind::CheckBox, ControlName::外形框1, {11, 40, 72, 20}, "含子目录", 2, WindowControl::选择框_含子目录, std::nullopt},
    {ControlName::标签7, "标签7", ControlKind::Label, ControlName::外形框1, {145, 40, 62, 18}, "最大线程：", std::nullopt, std::nullopt, ControlName::组合框_最大线程组},
    {ControlName::组合框_最大线程组, "组合框_最大线程组", ControlKind::DropDownList, ControlName::外形框1, {208, 40, 68, 20}, "", 3, WindowControl::组合框_最大线程组, std::nullopt},
    {ControlName::图形按钮开始, "图形按钮开始", ControlKind::ImageButton, ControlName::外形框1, {286, 43, 100, 32}, "开始", 6, WindowControl::图形按钮开始, std::nullopt},
    {ControlName::标签5, "标签5", ControlKind::Label, ControlName::外形框1, {14, 64, 62, 18}, "搜索文本：", std::nullopt, std::nullopt, ControlName::文本查找框},
    {ControlName::标签_单线内存, "标签_单线内存", ControlKind::Label, ControlName::外形框1, {143, 65, 59, 18}, "单线内存：", std::nullopt, std::nullopt, ControlName::组合框_单线内存},
    {ControlName::组合框_单线内存, "组合框_单线内存", ControlKind::DropDownList, ControlName::外形框1, {208, 65, 66, 20}, "", 4, WindowControl::组合框_单线内存, std::nullopt},
    {ControlName::图形按钮停止, "图形按钮停止", ControlKind::ImageButton, ControlName::外形框1, {286, 83, 100, 32}, "停止", 7, WindowControl::图形按钮停止, std::nullopt},
    {ControlName::文本查找框, "文本查找框", ControlKind::EditBox, ControlName::外形框1, {4, 88, 279, 29}, "", 5, WindowControl::文本查找框, std::nullopt},
    {ControlName::外形框4, "外形框4", ControlKind::Panel, std::nullopt, {4, 129, 392, 224}, "", std::nullopt, std::nullopt, std::nullopt},
    {ControlName::超级列表框_结果列表, "超级列表框_结果列表", ControlKind::ReportList, ControlName::外形框4, {3, 5, 386, 209}, "", 8, std::nullopt, std::nullopt},
    {ControlName::超文本浏览框1, "超文本浏览框1", ControlKind::HtmlView, ControlName::外形框4, {132, 39, 112, 56}, "", std::nullopt, std::nullopt, std::nullopt},
    {ControlName::状态条1, "状态条1", ControlKind::StatusBar, std::nullopt, {8, 360, 436, 20}, "", std::nullopt, std::nullopt, std::nullopt},
}};
// clang-format on

// The window's outer size in the design, drawn with Windows' classic frame at 96 DPI: 3-pixel
// edges and a 19-pixel caption.
inline constexpr DesignRect kDesignWindow = {50, 50, 405, 403};
inline constexpr int kDesignFrameEdge = 3;
inline constexpr int kDesignCaptionHeight = 19;
// The client area that frame leaves of the outer size: 399 × 378.
inline constexpr DesignSize kDesignClientSize = {
    kDesignWindow.width - 2 * kDesignFrameEdge,
    kDesignWindow.height - 2 * kDesignFrameEdge - kDesignCaptionHeight};

// Part 0 of 状态条1 covers this many design pixels from the left; part 1 the rest.
inline constexpr int kStatusPart0Width = 300;
inline constexpr int kStatusPartCount = 2;
// The one column of 超级列表框_结果列表 at start.
inline constexpr int kResultColumnWidth = 307;

constexpr const ControlRow& RowOf(ControlName name) {
  return kControlTable[static_cast<size_t>(name)];
}
ControlName NameOf(WindowControl control);

// The controls in the order Tab moves in.
std::vector<ControlName> TabOrder();
// The controls in the order of a reading of the window: the order of Tab, each panel before what
// it holds and each label just before the control it names, then the rest in the design's order.
// A window whose Tab follows the order its controls were made in makes them in this order; tools
// that name a control by the label before it find the right label.
std::vector<ControlName> ReadingOrder();

// Ends the program unless `control` is of `kind`: the engine asked a control for what it lacks.
void RequireKind(WindowControl control, ControlKind kind, const char* complaint);
// Ends the program unless `part` names a part of 状态条1.
void RequireStatusPart(int32_t part);

// The control that takes the focus from `control` when it is disabled holding it: the search box,
// where Enter starts the next search and Esc stops this one, rather than whatever follows it (the
// result list would make a row current and show it over the summary, or the system would leave the
// focus nowhere). None for the search box itself.
std::optional<ControlName> FocusHeirOf(WindowControl control);
