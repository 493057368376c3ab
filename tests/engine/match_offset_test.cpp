// The offset each row keeps: where in its file the first match begins, whatever the block size and
// however many files are searched at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/flat_scan.h"
#include "engine/search_state.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/sparse_file.h"

namespace {

constexpr int32_t kOneFileAtOnce = 0;
constexpr int32_t kTwentyFilesAtOnce = 4;

using Offsets = std::map<std::string, uint64_t>;

Offsets ListedOffsets() {
  Offsets offsets;
  for (const ResultRow& row : ResultRows()) offsets[row.caption] = row.matchOffset;
  return offsets;
}

// Block size item, files-at-once item.
class MatchOffsetTest : public SearchFixture,
                        public testing::WithParamInterface<std::tuple<int32_t, int32_t>> {
 protected:
  // A file of `size` bytes, zeros but for `bytes` at `offset`, whose row must keep `offset`.
  void AddMatch(const std::string& name, uint64_t size, uint64_t offset, const std::string& bytes) {
    WriteSparseFile(tree.PathOf(name), size, offset, bytes);
    expected[name] = offset;
  }

  Offsets expected;
};

TEST_P(MatchOffsetTest, RowsKeepTheOffsetOfTheFirstMatch) {
  const auto [blockSizeIndex, threadCountIndex] = GetParam();
  const uint64_t block = static_cast<uint64_t>(BlockSizeChoices[blockSizeIndex].blockSize);
  const std::string pattern = "needle";
  const std::string twice = pattern + " " + pattern;
  AddMatch("start", 100, 0, twice);
  // Ending on the first block's last byte, straddling the boundary at every split, starting the
  // second block.
  for (uint64_t before = 0; before <= pattern.size(); ++before)
    AddMatch("boundary-" + std::to_string(before), block + 100, block - before, twice);
  AddMatch("last-byte", block + 7, block + 1, pattern);
  AddMatch("third-block", 3 * block, 2 * block + 10, twice);

  Prepare(pattern, threadCountIndex, blockSizeIndex);
  RunFlatScan();

  EXPECT_EQ(ListedOffsets(), expected);
}

std::string CaseName(const testing::TestParamInfo<std::tuple<int32_t, int32_t>>& info) {
  const auto [blockSizeIndex, threadCountIndex] = info.param;
  return std::string("Block") + BlockSizeChoices[blockSizeIndex].caption + "_" +
         ThreadCountChoices[threadCountIndex].caption + "AtOnce";
}

INSTANTIATE_TEST_SUITE_P(
    EveryBlockSize, MatchOffsetTest,
    testing::Combine(testing::Range(0, static_cast<int32_t>(BlockSizeChoices.size())),
                     testing::Values(kOneFileAtOnce, kTwentyFilesAtOnce)),
    CaseName);

class LongPatternOffsetTest : public SearchFixture, public testing::WithParamInterface<int32_t> {};

TEST_P(LongPatternOffsetTest, PatternLongerThanTheBlockKeepsWhereItBegins) {
  constexpr int32_t kBlock1K = 5;
  const std::string pattern = std::string(2500, 'p') + "!";
  tree.AddFile("first.bin", std::string(700, 'p') + pattern + " tail");
  tree.AddFile("second.bin", std::string(1023, 'x') + pattern);
  Prepare(pattern, GetParam(), kBlock1K);
  RunFlatScan();
  EXPECT_EQ(ListedOffsets(), (Offsets{{"first.bin", 700}, {"second.bin", 1023}}));
}

INSTANTIATE_TEST_SUITE_P(FilesAtOnce, LongPatternOffsetTest,
                         testing::Values(kOneFileAtOnce, kTwentyFilesAtOnce));

}  // namespace
