// The matcher on any block and pattern finds the first occurrence a plain byte search finds, and
// nothing for an empty pattern.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/block_search.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const std::vector<char> pattern = ExactCopy(input.Bytes(input.Byte()));
  const std::vector<char> block = ExactCopy(input.Rest());
  const std::string_view patternView(pattern.data(), pattern.size());
  const std::string_view blockView(block.data(), block.size());

  const char* found = FindPattern(blockView, patternView);

  const size_t expected = pattern.empty() ? std::string_view::npos : blockView.find(patternView);
  if (expected == std::string_view::npos) {
    Require(found == nullptr, "FindPattern finds nothing where a plain search finds nothing");
  } else {
    Require(found == block.data() + expected,
            "FindPattern finds the first occurrence that a plain search finds");
  }
  return 0;
}
