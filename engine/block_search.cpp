#include "engine/block_search.h"

#include <algorithm>
#include <cstring>
#include <functional>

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

size_t RarestByteOffset(std::string_view pattern) {
  size_t rarest = 0;
  for (size_t i = 1; i < pattern.size(); ++i) {
    if (Commonness(static_cast<unsigned char>(pattern[i])) <
        Commonness(static_cast<unsigned char>(pattern[rarest])))
      rarest = i;
  }
  return rarest;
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

}  // namespace

const char* FindPattern(std::string_view block, std::string_view pattern) {
  if (pattern.empty() || pattern.size() > block.size()) return nullptr;
  const char* begin = block.data();
  const char* end = begin + block.size();
  if (pattern.size() == 1)
    return static_cast<const char*>(std::memchr(begin, pattern[0], block.size()));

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
