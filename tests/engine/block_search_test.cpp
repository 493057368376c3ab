#include "engine/block_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Offset of the first occurrence, or -1.
long Find(const std::string& block, const std::string& pattern) {
  const char* found = FindPattern(block, pattern);
  return found == nullptr ? -1 : found - block.data();
}

TEST(FindPatternTest, FindsFirstOccurrenceByExactBytes) {
  struct Case {
    std::string block;
    std::string pattern;
    long expected;
  };
  const Case cases[] = {
      {"needle in a haystack", "needle", 0},
      {"a haystack with a needle", "needle", 18},
      {"two needles, needle", "needle", 4},
      {"ends with the pattern", "pattern", 14},
      {"Needle", "needle", -1},
      {"needl", "needle", -1},
      {"short", "longer than the block", -1},
      {"aaaab", "aab", 2},
      {"x", "x", 0},
      {"xyz", "z", 2},
      {std::string("bin\0ary\0data", 12), std::string("y\0d", 3), 6},
      {"\xD6\xD0\xCE\xC4 gbk", "\xD6\xD0\xCE\xC4", 0},
      {"anything", "", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.block, c.pattern), c.expected) << c.pattern << " in " << c.block;
  }
}

TEST(FindPatternTest, AgreesWithPlainSearchOnRandomData) {
  std::mt19937 random(1234);
  for (int round = 0; round < 300; ++round) {
    // Few distinct bytes make partial matches and repeated probe bytes common.
    const int alphabet = 2 + round % 5;
    std::string block(static_cast<size_t>(1 + random() % 3000), 'a');
    for (char& c : block) c = static_cast<char>('a' + random() % alphabet);
    std::string pattern(static_cast<size_t>(1 + random() % 12), 'a');
    for (char& c : pattern) c = static_cast<char>('a' + random() % alphabet);

    const size_t expected = block.find(pattern);
    EXPECT_EQ(Find(block, pattern), expected == std::string::npos ? -1 : long(expected))
        << "pattern " << pattern;
  }
}

TEST(FindPatternTest, StaysCorrectWhenTheProbeByteFillsTheBlock) {
  std::string block(256 * 1024, 'q');
  const std::string pattern = std::string(299, 'q') + "z";
  EXPECT_EQ(Find(block, pattern), -1);
  block.replace(200000, pattern.size(), pattern);
  EXPECT_EQ(Find(block, pattern), 200000);
}

// The scan tests many starts per step and the last few one by one: an occurrence must be found
// whichever step it falls in, also when it ends exactly at the end of the block.
TEST(FindPatternTest, FindsPatternAtEveryPositionNearTheBlockEnd) {
  for (const std::string& pattern :
       std::vector<std::string>{"xq", "zkx", "quokka-zephyr-42", std::string(70, 'k') + "jx"}) {
    for (size_t blockSize = pattern.size(); blockSize <= 200; ++blockSize) {
      for (size_t at = 0; at + pattern.size() <= blockSize; ++at) {
        std::string block(blockSize, 'e');
        block.replace(at, pattern.size(), pattern);
        ASSERT_EQ(Find(block, pattern), long(at)) << pattern << " at " << at << " of " << blockSize;
      }
      EXPECT_EQ(Find(std::string(blockSize, 'e'), pattern), -1) << pattern << " in " << blockSize;
    }
  }
}

// A start where only the tested bytes agree must not be taken for a match, nor hide a later one.
TEST(FindPatternTest, SkipsStartsWhereOnlySomeBytesAgree) {
  const std::string pattern = "zebra-quokka";
  std::string block(4096, ' ');
  for (size_t at = 0; at + pattern.size() < block.size(); at += 37) {
    std::string nearMiss = pattern;
    nearMiss[1 + at % (pattern.size() - 2)] = '#';
    block.replace(at, nearMiss.size(), nearMiss);
  }
  EXPECT_EQ(Find(block, pattern), -1);
  block.replace(4000, pattern.size(), pattern);
  EXPECT_EQ(Find(block, pattern), 4000);
}

TEST(FindPatternTest, StaysCorrectWhenBothTestedBytesFillTheBlock) {
  // 'q' and 'z' agree at half of all starts, yet 299 q's in a row never occur.
  std::string block(256 * 1024, 'q');
  for (size_t i = 1; i < block.size(); i += 2) block[i] = 'z';
  const std::string pattern = std::string(299, 'q') + "z";
  EXPECT_EQ(Find(block, pattern), -1);
  block.replace(block.size() - 300, pattern.size(), pattern);
  EXPECT_EQ(Find(block, pattern), long(block.size() - 300));
}

TEST(FindPatternTest, AgreesWithPlainSearchForLongPatternsAndOddBlockSizes) {
  std::mt19937 random(99);
  for (int round = 0; round < 400; ++round) {
    const int alphabet = 2 + round % 3;
    std::string block(static_cast<size_t>(1 + random() % 700), 'a');
    for (char& c : block) c = static_cast<char>('a' + random() % alphabet);
    // Taken from the block half of the time, so that matches are common.
    const size_t length = static_cast<size_t>(2 + random() % 80);
    std::string pattern;
    if (round % 2 == 0 && length <= block.size()) {
      pattern = block.substr(random() % (block.size() - length + 1), length);
    } else {
      pattern.assign(length, 'a');
      for (char& c : pattern) c = static_cast<char>('a' + random() % alphabet);
    }

    const size_t expected = block.find(pattern);
    EXPECT_EQ(Find(block, pattern), expected == std::string::npos ? -1 : long(expected))
        << "pattern " << pattern << " in " << block;
  }
}

}  // namespace
