#include "engine/block_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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

}  // namespace
