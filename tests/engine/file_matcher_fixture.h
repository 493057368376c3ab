#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/file_matcher.h"
#include "engine/search_state.h"
#include "tests/engine/search_fixture.h"

// Indexes into BlockSizeChoices.
inline constexpr int32_t kBlock1K = 5;
inline constexpr int32_t kBlock256K = 0;

class FileMatcherTest : public SearchFixture {
 protected:
  // Searches one slot text on this thread, as the flat scan does with its first file.
  std::vector<std::string> SearchOne(const std::string& slotText, const std::string& pattern,
                                     int32_t blockSizeIndex) {
    Prepare(pattern, 0, blockSizeIndex);
    searchState.slotPaths[0] = slotText;
    SearchSlotFile(1);
    EXPECT_EQ(searchState.finishedCount, 1) << "every file is counted once: " << slotText;
    return ResultCaptions();
  }
};
