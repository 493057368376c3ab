#pragma once

#include <cstdint>
#include <deque>
#include <string>

// An ordered list of owned texts that grows at its end and is taken from either end.
class PathDeque {
 public:
  void Destroy();
  PathDeque Copy() const;
  void Push(const std::string& text);
  // The last entry, removed; the empty text when there is none.
  std::string PopLast();
  // The first entry, removed; the empty text when there is none.
  std::string PopFirst();
  int32_t Count() const;

 private:
  std::deque<std::string> entries;
};
