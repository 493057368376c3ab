// The find operation against glibc memmem and the standard Boyer-Moore-Horspool searcher, on
// one 256 KiB block of text-like data, the needle found at its very end or not at all.

#include <benchmark/benchmark.h>
#include <string.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "engine/block_search.h"

namespace {

constexpr size_t kBlockSize = 256 * 1024;

// Words of lower-case letters with the usual letter frequencies, spaces and line ends: the
// bytes a needle's letters compete with in source code, logs and prose.
std::string TextLikeBytes(size_t size, uint32_t seed) {
  static constexpr char kLetters[] =
      "eeeeeeeeeeeetttttttttaaaaaaaaooooooooiiiiiiinnnnnnnsssssshhhhhhr"
      "rrrrrddddlllluuucccmmmwwffggyyppbbvkjxqz";
  std::mt19937 random(seed);
  std::string text;
  text.reserve(size);
  while (text.size() < size) {
    const size_t wordLength = 1 + random() % 9;
    for (size_t i = 0; i < wordLength; ++i) text += kLetters[random() % (sizeof kLetters - 1)];
    text += random() % 12 == 0 ? '\n' : ' ';
  }
  text.resize(size);
  return text;
}

// A needle made of the same letters, so its bytes are as common in the block as any.
std::string Needle(size_t length) {
  std::string needle = TextLikeBytes(length + 64, 7 + static_cast<uint32_t>(length));
  needle.erase(std::remove(needle.begin(), needle.end(), '\n'), needle.end());
  needle.resize(length);
  return needle;
}

struct Case {
  std::string block;
  std::string needle;
};

// Found: the needle ends the block, so every finder scans all of it. Not found: the block holds
// no occurrence.
Case MakeCase(size_t needleLength, bool found) {
  Case c{TextLikeBytes(kBlockSize, 1), Needle(needleLength)};
  for (size_t at; (at = c.block.find(c.needle)) != std::string::npos;) c.block[at] = '#';
  if (found) c.block.replace(kBlockSize - needleLength, needleLength, c.needle);
  return c;
}

template <typename Find>
void Run(benchmark::State& state, Find find) {
  const Case c = MakeCase(static_cast<size_t>(state.range(0)), state.range(1) != 0);
  const char* expected =
      state.range(1) != 0 ? c.block.data() + kBlockSize - c.needle.size() : nullptr;
  for (auto _ : state) {
    const char* at = find(c.block, c.needle);
    benchmark::DoNotOptimize(at);
    if (at != expected) {
      state.SkipWithError("wrong position");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlockSize));
}

void BM_FindPattern(benchmark::State& state) {
  Run(state,
      [](std::string_view block, std::string_view needle) { return FindPattern(block, needle); });
}

void BM_memmem(benchmark::State& state) {
  Run(state, [](std::string_view block, std::string_view needle) {
    return static_cast<const char*>(
        memmem(block.data(), block.size(), needle.data(), needle.size()));
  });
}

void BM_boyer_moore_horspool(benchmark::State& state) {
  Run(state, [](std::string_view block, std::string_view needle) -> const char* {
    const auto at = std::search(block.begin(), block.end(),
                                std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
    return at == block.end() ? nullptr : &*at;
  });
}

void Cases(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"needle", "found"});
  for (int64_t length : {1, 4, 16, 64, 300})
    for (int64_t found : {1, 0}) benchmark->Args({length, found});
}

BENCHMARK(BM_FindPattern)->Apply(Cases);
BENCHMARK(BM_memmem)->Apply(Cases);
BENCHMARK(BM_boyer_moore_horspool)->Apply(Cases);

}  // namespace

BENCHMARK_MAIN();
