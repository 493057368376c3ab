#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/block_search.h"

// Reads a file block by block into `buffer` until `pattern` turns up, and gives the byte offset in
// the file where its first occurrence begins. Each block is searched together with the last
// (pattern length - 1) bytes before it, so an occurrence that straddles two blocks, or is longer
// than a block, is still found; reading stops in the block where the first occurrence ends.
//
// `readBlock(destination, size)` fills `size` bytes unless the file ends first, and gives how many
// it read, or a negative number when reading failed. Once `giveUp` is set the loop ends after the
// block it is reading: a Stop must not wait for the rest of a large or slow file.
template <class Buffer, class ReadBlock>
std::optional<uint64_t> FindFirstMatchOffset(ReadBlock&& readBlock, Buffer& buffer,
                                             size_t blockSize, std::string_view pattern,
                                             const std::atomic<bool>& giveUp) {
  const size_t carryLimit = pattern.empty() ? 0 : pattern.size() - 1;
  if (buffer.size() < carryLimit + blockSize) buffer.resize(carryLimit + blockSize);
  // The file offset of buffer[0].
  uint64_t bufferStart = 0;
  size_t carried = 0;
  for (;;) {
    const int64_t got = readBlock(buffer.data() + carried, static_cast<int64_t>(blockSize));
    if (got <= 0) return std::nullopt;
    const size_t filled = carried + static_cast<size_t>(got);
    if (const char* match = FindPattern(std::string_view(buffer.data(), filled), pattern))
      return bufferStart + static_cast<uint64_t>(match - buffer.data());
    // A whole block comes back unless the file ended; asking again would only return 0.
    if (static_cast<size_t>(got) < blockSize) return std::nullopt;
    if (giveUp.load(std::memory_order_relaxed)) return std::nullopt;
    const size_t kept = std::min(carryLimit, filled);
    std::memmove(buffer.data(), buffer.data() + filled - kept, kept);
    bufferStart += filled - kept;
    carried = kept;
  }
}
