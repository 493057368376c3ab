#pragma once

#include <cstdint>
#include <string>

// The lines the engine writes in part 0 of the status bar.

// Shown instead of a search when the search text does not convert exactly.
inline constexpr char kUnrepresentableTextHint[] =
    "  搜索文本含有本系统代码页无法表示的字符，无法搜索。";

// The end-of-search line.
std::string SearchSummaryText(int32_t elapsedMs, int32_t resultCount);
