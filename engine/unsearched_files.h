#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_reader.h"

// Why a listed file, or a folder of the walk, was not searched.
enum class UnsearchedReason {
  Denied,
  HeldByAnotherProgram,
  Gone,
  OpenFailed,
  // Reading failed part-way and the bytes that arrived held no match.
  ReadFailed,
  // A cloud placeholder: opening it would download it.
  CloudOnly,
  NoMemory,
  // The chosen folder's drive is one the user mapped, which a program run as administrator does
  // not see.
  DriveHiddenByElevation,
};
inline constexpr size_t kUnsearchedReasonCount = 8;

// The reason to report for a file or folder that did not open, if any: a file skipped on purpose
// (a device, or one Stop left) is not reported.
std::optional<UnsearchedReason> ReasonOfOpenOutcome(OpenOutcome outcome);

// What a search could not search, as the window tells it: how many for each reason, and the first
// few by name, in the order in which the scan met them.
class UnsearchedFiles {
 public:
  static constexpr size_t kNamedLimit = 10;

  void Clear();
  // `displayedPath` as a result row shows it; a folder's ends in the path separator.
  void Add(std::string displayedPath, UnsearchedReason reason, bool isFolder);
  int64_t Count() const { return total_; }
  // The tip of status part 0, in the window's Chinese; empty when everything was searched.
  std::string TipText() const;

 private:
  struct Named {
    std::string path;
    UnsearchedReason reason;
    bool isFolder;
  };
  std::array<int64_t, kUnsearchedReasonCount> counts_{};
  int64_t total_ = 0;
  std::vector<Named> named_;
};

// How a screen reader hears of it, beside the result list: "3 个文件或文件夹未能搜索".
std::string UnsearchedCountText(int64_t count);
