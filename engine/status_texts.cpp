#include "engine/status_texts.h"

std::string SearchSummaryText(int32_t elapsedMs, int32_t resultCount) {
  return "  搜索完毕，总耗时" + std::to_string(elapsedMs) + "毫秒。找到文件总数" +
         std::to_string(resultCount);
}
