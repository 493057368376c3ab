#include "ui/handed_rows.h"

#include "platform/path_kind.h"
#include "ui/result_actions.h"

HandedRows HandRows(const std::vector<int32_t>& rows) {
  HandedRows handed;
  for (const int32_t row : rows) {
    const std::string path = ResultFilePath(row);
    if (!handed.text.empty()) handed.text += '\n';
    handed.text += path;
    if (KindOfPath(path) == PathKind::File) handed.files.push_back(path);
  }
  return handed;
}
