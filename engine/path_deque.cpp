#include "engine/path_deque.h"

void PathDeque::Destroy() { entries.clear(); }

PathDeque PathDeque::Copy() const { return *this; }

void PathDeque::Push(const std::string& text) { entries.push_back(text); }

std::string PathDeque::PopLast() {
  if (entries.empty()) return {};
  std::string last = std::move(entries.back());
  entries.pop_back();
  return last;
}

std::string PathDeque::PopFirst() {
  if (entries.empty()) return {};
  std::string first = std::move(entries.front());
  entries.pop_front();
  return first;
}

int32_t PathDeque::Count() const { return static_cast<int32_t>(entries.size()); }
