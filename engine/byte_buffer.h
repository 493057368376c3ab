#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Hands out memory that is zero already: fresh pages from calloc read as zero without being
// written, so a large zero-filled buffer costs nothing until it is used. Growing a vector back
// over bytes it once held would leave them as they were; the slot buffers never shrink.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(size_t count) {
    if (void* memory = std::calloc(count, sizeof(T))) return static_cast<T*>(memory);
    throw std::bad_alloc();
  }
  void deallocate(T* memory, size_t) { std::free(memory); }
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
  bool operator==(const ZeroedAllocator&) const = default;
};

// A byte set held in a field: a block read from a file.
using ByteBuffer = std::vector<char, ZeroedAllocator<char>>;

// A zero-filled block of `size` bytes with room for `room` more, or nullptr when memory is short.
std::shared_ptr<ByteBuffer> TryMakeBlock(size_t size, size_t room);
// Makes memory short for tests: no block larger than `largestBlock` bytes can be had.
void LimitBlockMemoryForTests(size_t largestBlock);
