#include "engine/block_search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace {

// How often a byte turns up in ordinary files, roughly: text letters, spaces, line ends and the
// zero bytes of binary data are common, the rest less so. The scan looks for the pattern's least
// common byte first, so that few places need a full comparison.
int Commonness(unsigned char byte) {
  static constexpr std::string_view kLettersByFrequency = "etaoinshrdlcumwfgypbvkjxqz";
  if (byte == ' ' || byte == 0 || byte == '\n' || byte == 0xFF) return 40;
  if (byte >= 'a' && byte <= 'z')
    return 36 - static_cast<int>(kLettersByFrequency.find(static_cast<char>(byte)));
  if (byte >= 'A' && byte <= 'Z') return 12;
  if (byte >= '0' && byte <= '9') return 14;
  if (byte >= 0x80 && byte <= 0xBF) return 16;
  if (byte >= 0xC0) return 8;
  if (byte < 0x20) return byte == '\r' || byte == '\t' ? 20 : 4;
  return 10;
}

// The offset of the pattern's least common byte, other than `excluded`; the first such offset
// when several bytes tie.
size_t RarestByteOffsetExcept(std::string_view pattern, size_t excluded) {
  size_t rarest = excluded == 0 ? 1 : 0;
  for (size_t i = rarest + 1; i < pattern.size(); ++i) {
    if (i != excluded && Commonness(static_cast<unsigned char>(pattern[i])) <
                             Commonness(static_cast<unsigned char>(pattern[rarest])))
      rarest = i;
  }
  return rarest;
}

size_t RarestByteOffset(std::string_view pattern) {
  return pattern.size() == 1 ? 0 : RarestByteOffsetExcept(pattern, pattern.size());
}

// A search whose cost does not depend on how often the probe byte appears.
const char* FindWithoutProbe(const char* begin, const char* end, std::string_view pattern) {
#ifdef __GLIBC__
  return static_cast<const char*>(
      memmem(begin, static_cast<size_t>(end - begin), pattern.data(), pattern.size()));
#else
  const char* found =
      std::search(begin, end, std::boyer_moore_horspool_searcher(pattern.begin(), pattern.end()));
  return found == end ? nullptr : found;
#endif
}

#ifdef __SSE2__
// A start is worth a full comparison only where both of the pattern's two least common bytes
// sit at their offsets. In ordinary data that is rare enough that the scan runs at the speed of
// the vector compares, which test 32 or 64 starts at a time.
class PairScan {
 public:
  PairScan(const char* begin, const char* end, std::string_view pattern)
      : begin_(begin),
        end_(end),
        pattern_(pattern),
        first_(RarestByteOffset(pattern)),
        second_(RarestByteOffsetExcept(pattern, first_)),
        lastStart_(end - pattern.size()) {}

  const char* Find() {
    const char* start = begin_;
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    if (__builtin_cpu_supports("avx2") && ScanWithAvx2(start)) return found_;
#endif
    if (ScanWithSse2(start)) return found_;
    // Fewer than 32 starts remain.
    for (; start <= lastStart_; ++start) {
      if (start[first_] == pattern_[first_] && start[second_] == pattern_[second_] &&
          std::memcmp(start, pattern_.data(), pattern_.size()) == 0)
        return start;
    }
    return nullptr;
  }

 private:
  // Compares the whole pattern at start + i for each set bit i of `mask`, lowest first. True
  // once the search is decided, with its answer in found_.
  bool Verify(const char* start, uint64_t mask) {
    for (; mask != 0; mask &= mask - 1) {
      const char* candidate = start + __builtin_ctzll(mask);
      if (std::memcmp(candidate, pattern_.data(), pattern_.size()) == 0) {
        found_ = candidate;
        return true;
      }
      // Data full of both bytes would make this quadratic; hand over to a steady search.
      if (++misses_ > 64 + static_cast<size_t>(candidate - begin_) / 32) {
        found_ = FindWithoutProbe(candidate + 1, end_, pattern_);
        return true;
      }
    }
    return false;
  }

  // Each load below reads at most start + offset + (width - 1), inside the block as long as
  // start + (width - 1) <= lastStart_.
  bool ScanWithSse2(const char*& nextStart) {
    const __m128i firstByte = _mm_set1_epi8(pattern_[first_]);
    const __m128i secondByte = _mm_set1_epi8(pattern_[second_]);
    // Locals, not members: the compiler can then keep them in registers across the loads.
    const size_t first = first_;
    const size_t second = second_;
    const char* const lastStart = lastStart_;
    const char* start = nextStart;
    for (; lastStart - start >= 31; start += 32) {
      const char* a = start + first;
      const char* b = start + second;
      const __m128i low = _mm_and_si128(
          _mm_cmpeq_epi8(firstByte, _mm_loadu_si128(reinterpret_cast<const __m128i*>(a))),
          _mm_cmpeq_epi8(secondByte, _mm_loadu_si128(reinterpret_cast<const __m128i*>(b))));
      const __m128i high = _mm_and_si128(
          _mm_cmpeq_epi8(firstByte, _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 16))),
          _mm_cmpeq_epi8(secondByte, _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16))));
      const uint64_t mask = static_cast<uint32_t>(_mm_movemask_epi8(low)) |
                            static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(high)))
                                << 16;
      if (mask != 0 && Verify(start, mask)) return true;
    }
    nextStart = start;
    return false;
  }

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  __attribute__((target("avx2"))) bool ScanWithAvx2(const char*& nextStart) {
    const __m256i firstByte = _mm256_set1_epi8(pattern_[first_]);
    const __m256i secondByte = _mm256_set1_epi8(pattern_[second_]);
    const size_t first = first_;
    const size_t second = second_;
    const char* const lastStart = lastStart_;
    const char* start = nextStart;
    for (; lastStart - start >= 63; start += 64) {
      const char* a = start + first;
      const char* b = start + second;
      const __m256i low = _mm256_and_si256(
          _mm256_cmpeq_epi8(firstByte, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a))),
          _mm256_cmpeq_epi8(secondByte, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b))));
      const __m256i high = _mm256_and_si256(
          _mm256_cmpeq_epi8(firstByte,
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 32))),
          _mm256_cmpeq_epi8(secondByte,
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 32))));
      if (_mm256_testz_si256(_mm256_or_si256(low, high), _mm256_or_si256(low, high))) continue;
      const uint64_t mask = static_cast<uint32_t>(_mm256_movemask_epi8(low)) |
                            static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(high)))
                                << 32;
      if (Verify(start, mask)) return true;
    }
    nextStart = start;
    return false;
  }
#endif

  const char* begin_;
  const char* end_;
  std::string_view pattern_;
  size_t first_;
  size_t second_;
  const char* lastStart_;
  const char* found_ = nullptr;
  size_t misses_ = 0;
};
#else
// Steps from one occurrence of the pattern's least common byte to the next with memchr.
const char* FindWithProbe(const char* begin, const char* end, std::string_view pattern) {
  const size_t probeOffset = RarestByteOffset(pattern);
  const char probe = pattern[probeOffset];
  // Candidate starts run from begin to lastStart; the probe byte sits probeOffset after each.
  const char* lastStart = end - pattern.size();
  const char* candidate = begin;
  size_t misses = 0;
  while (candidate <= lastStart) {
    const char* hit = static_cast<const char*>(std::memchr(
        candidate + probeOffset, probe, static_cast<size_t>(lastStart - candidate) + 1));
    if (hit == nullptr) return nullptr;
    candidate = hit - probeOffset;
    if (std::memcmp(candidate, pattern.data(), pattern.size()) == 0) return candidate;
    ++candidate;
    // Data full of the probe byte would make this quadratic; hand over to a steady search.
    if (++misses > 64 + static_cast<size_t>(candidate - begin) / 32)
      return FindWithoutProbe(candidate, end, pattern);
  }
  return nullptr;
}
#endif

}  // namespace

const char* FindPattern(std::string_view block, std::string_view pattern) {
  if (pattern.empty() || pattern.size() > block.size()) return nullptr;
  const char* begin = block.data();
  const char* end = begin + block.size();
  if (pattern.size() == 1)
    return static_cast<const char*>(std::memchr(begin, pattern[0], block.size()));
#ifdef __SSE2__
  return PairScan(begin, end, pattern).Find();
#else
  return FindWithProbe(begin, end, pattern);
#endif
}
