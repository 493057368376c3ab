#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/search_state.h"
#include "engine/subfolder_scan.h"
#include "platform/path_separator.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/fake_window.h"

inline constexpr char kNeedle[] = "needle";
// Indexes into ThreadCountChoices.
inline constexpr int32_t kOneSlot = 0;
inline constexpr int32_t kFiveSlots = 2;
inline constexpr int32_t kTwentySlots = 4;

// A '/'-separated relative path with the platform's separator, as the result list shows it.
inline std::string Native(std::string relativePath) {
  std::replace(relativePath.begin(), relativePath.end(), '/', kPathSeparator);
  return relativePath;
}

inline std::vector<std::string> Natives(std::vector<std::string> relativePaths) {
  for (std::string& path : relativePaths) path = Native(path);
  return relativePaths;
}

// "f01.txt", "f02.txt", ...: names whose listing order is their number's order.
inline std::vector<std::string> NumberedFiles(int32_t count) {
  std::vector<std::string> names;
  for (int32_t i = 1; i <= count; ++i)
    names.push_back((i < 10 ? "f0" : "f") + std::to_string(i) + ".txt");
  return names;
}

// What the slots held at a pump during a batch, and the examined count shown at that moment.
struct BatchSeen {
  std::string examinedText;
  std::vector<std::string> slotPaths;
  bool operator==(const BatchSeen&) const = default;
};

inline void PrintTo(const BatchSeen& batch, std::ostream* os) {
  *os << "{shown " << batch.examinedText << ", slots";
  for (const std::string& path : batch.slotPaths) *os << " '" << path << "'";
  *os << "}";
}

class SubfolderScanTest : public SearchFixture {
 protected:
  // Searches the tree for kNeedle with ThreadCountChoices[threadCountIndex] slots.
  void Scan(int32_t threadCountIndex) {
    Prepare(kNeedle, threadCountIndex);
    RunSubfolderScan();
  }

  // Records the slots at every pump that sees any slot filled, once per change. The slots stay
  // unchanged from a batch's first worker start until its wait has ended.
  void RecordSlotsAtPumps() {
    fakeWindow.onPump = [this] {
      const std::vector<std::string>& slots = searchState.slotPaths;
      if (std::all_of(slots.begin(), slots.end(), [](const std::string& s) { return s.empty(); }))
        return;
      BatchSeen seen{fakeWindow.statusText[1], slots};
      if (slotsSeen.empty() || slotsSeen.back() != seen) slotsSeen.push_back(std::move(seen));
    };
  }

  // Every text part 1 of the status bar was given, in order.
  std::vector<std::string> ExaminedCountsShown() {
    std::vector<std::string> shown;
    for (const std::string& call : CallsStartingWith("SetStatusText 1 "))
      shown.push_back(call.substr(std::string("SetStatusText 1 ").size()));
    return shown;
  }

  std::string LastExaminedCountShown() {
    const std::vector<std::string> shown = ExaminedCountsShown();
    return shown.empty() ? std::string() : shown.back();
  }

  void ExpectSummaryCounts(int32_t rows) {
    EXPECT_EQ(CallsStartingWith("SoundBeep").size(), 1u);
    EXPECT_THAT(fakeWindow.statusText[0],
                ::testing::EndsWith("找到文件总数" + std::to_string(rows)));
  }

  std::vector<BatchSeen> slotsSeen;
};
