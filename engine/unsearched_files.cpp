#include "engine/unsearched_files.h"

#include <utility>

namespace {

const char* ReasonText(UnsearchedReason reason) {
  switch (reason) {
    case UnsearchedReason::Denied: return "拒绝访问";
    case UnsearchedReason::HeldByAnotherProgram: return "被其他程序占用";
    case UnsearchedReason::Gone: return "已不存在";
    case UnsearchedReason::OpenFailed: return "无法打开";
    case UnsearchedReason::ReadFailed: return "读取失败";
    case UnsearchedReason::CloudOnly: return "仅在云端，未下载";
    case UnsearchedReason::NoMemory: return "内存不足";
    case UnsearchedReason::DriveHiddenByElevation: return "以管理员身份运行时看不到映射的驱动器";
  }
  return "";
}

}  // namespace

std::optional<UnsearchedReason> ReasonOfOpenOutcome(OpenOutcome outcome) {
  switch (outcome) {
    case OpenOutcome::Opened:
    case OpenOutcome::Skipped: return std::nullopt;
    case OpenOutcome::Denied: return UnsearchedReason::Denied;
    case OpenOutcome::HeldByAnotherProgram: return UnsearchedReason::HeldByAnotherProgram;
    case OpenOutcome::Gone: return UnsearchedReason::Gone;
    case OpenOutcome::Failed: return UnsearchedReason::OpenFailed;
  }
  return std::nullopt;
}

void UnsearchedFiles::Clear() {
  counts_ = {};
  total_ = 0;
  named_.clear();
}

void UnsearchedFiles::Add(std::string displayedPath, UnsearchedReason reason, bool isFolder) {
  ++counts_[static_cast<size_t>(reason)];
  ++total_;
  if (named_.size() < kNamedLimit) named_.push_back({std::move(displayedPath), reason, isFolder});
}

std::string UnsearchedFiles::TipText() const {
  if (total_ == 0) return std::string();
  std::string tip = "有 " + std::to_string(total_) + " 个文件或文件夹未能搜索：";
  const char* separator = "";
  for (size_t reason = 0; reason < counts_.size(); ++reason) {
    if (counts_[reason] == 0) continue;
    // Appended piece by piece: GCC 12 takes an operator+ chain here for overlapping copies
    // (a false -Wrestrict warning, GCC bug 105651).
    tip += separator;
    tip += ReasonText(static_cast<UnsearchedReason>(reason));
    tip += ' ';
    tip += std::to_string(counts_[reason]);
    tip += " 个";
    separator = "，";
  }
  for (const Named& named : named_) {
    tip += "\n" + named.path + "（" + (named.isFolder ? "文件夹，" : "") +
           ReasonText(named.reason) + "）";
  }
  if (total_ > static_cast<int64_t>(named_.size())) tip += "\n…";
  return tip;
}

std::string UnsearchedCountText(int64_t count) {
  return std::to_string(count) + " 个文件或文件夹未能搜索";
}
