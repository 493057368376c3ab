#include "engine/byte_buffer.h"

#include <atomic>
#include <cstdint>

namespace {

// No limit but the system's, except in tests.
std::atomic<size_t> largestAllocatableBlock = SIZE_MAX;

}  // namespace

std::shared_ptr<ByteBuffer> TryMakeBlock(size_t size, size_t room) {
  if (size > largestAllocatableBlock.load(std::memory_order_relaxed)) return nullptr;
  try {
    auto block = std::make_shared<ByteBuffer>();
    // Reading later only resizes within this, so it never allocates.
    block->reserve(size + room);
    block->resize(size);
    return block;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void LimitBlockMemoryForTests(size_t largestBlock) { largestAllocatableBlock = largestBlock; }
