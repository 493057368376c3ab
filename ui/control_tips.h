#pragma once

// The tooltips of the controls whose face does not say all they do, in the window's language
// (UTF-8). Both windows show the same texts.
struct ControlTips {
  const char* 图形按钮选择;
  const char* 图形按钮开始;
  const char* 图形按钮停止;
  const char* 组合框_最大线程组;
  const char* 组合框_单线内存;
};

inline constexpr ControlTips kControlTips = {
    "选择要搜索的文件夹，也可以把文件夹拖进窗口",
    "开始搜索，也可以在搜索文本框中按回车键",
    "停止正在进行的搜索（Esc 键）",
    "同时搜索的文件数",
    "每个文件每次读取的大小",
};
