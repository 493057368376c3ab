#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Takes the values a target needs from the front of one fuzz input. Past its end every number is
// 0 and every text empty, so that any input, however short, is a case.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto byte = static_cast<uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }

  uint16_t Uint16() {
    const uint16_t low = Byte();
    return static_cast<uint16_t>(low | Byte() << 8);
  }

  std::string_view Bytes(size_t count) {
    const std::string_view taken = rest_.substr(0, std::min(count, rest_.size()));
    rest_.remove_prefix(taken.size());
    return taken;
  }

  // Up to the next `separator`, which is passed over; the rest when there is none.
  std::string_view Until(char separator) {
    const size_t end = std::min(rest_.find(separator), rest_.size());
    const std::string_view taken = rest_.substr(0, end);
    rest_.remove_prefix(std::min(end + 1, rest_.size()));
    return taken;
  }

  bool Empty() const { return rest_.empty(); }
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// A heap copy exactly as long as `bytes`: AddressSanitizer then reports a read even one byte past
// its end, which a string's spare capacity would hide.
inline std::vector<char> ExactCopy(std::string_view bytes) {
  return std::vector<char>(bytes.begin(), bytes.end());
}
