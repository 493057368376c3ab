// A file read in blocks of any size, each searched with the bytes carried over from the block
// before, gives the offset of the first match that a plain search of the whole file gives, and
// reads the file only up to the block in which that match ends.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/block_loop.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Mostly small blocks, where boundaries are many; now and then up to 4 KiB.
size_t TakeBlockSize(FuzzInput& input) {
  const uint8_t choice = input.Byte();
  if (choice < 192) return 1 + choice % 64;
  return 1 + input.Uint16() % 4096;
}

// A file read as ReadOnlyFile::Read reads one: whole blocks until the end, then a short count
// (0 at the very end), or, when `failsAtEnd`, an error where it would give 0.
class FakeFile {
 public:
  FakeFile(std::string_view bytes, bool failsAtEnd) : bytes_(bytes), failsAtEnd_(failsAtEnd) {}

  int64_t Read(char* destination, int64_t wanted) {
    Require(!ended_, "nothing is read once a read came back short");
    const size_t count = std::min(static_cast<size_t>(wanted), bytes_.size() - position_);
    std::memcpy(destination, bytes_.data() + position_, count);
    position_ += count;
    ended_ = count < static_cast<size_t>(wanted);
    return count == 0 && failsAtEnd_ ? -1 : static_cast<int64_t>(count);
  }

  size_t BytesRead() const { return position_; }

 private:
  std::string_view bytes_;
  bool failsAtEnd_;
  size_t position_ = 0;
  bool ended_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const size_t blockSize = TakeBlockSize(input);
  const uint8_t flags = input.Byte();
  const size_t patternSize = input.Byte();
  // Half the cases look for a piece of the file itself, so that most of them have a match.
  const bool patternFromFile = flags & 1;
  const size_t patternStart = patternFromFile ? input.Uint16() : 0;
  const std::string_view ownPattern =
      patternFromFile ? std::string_view() : input.Bytes(patternSize);
  const std::string_view file = input.Rest();
  const std::string_view pattern =
      patternFromFile ? file.substr(std::min<size_t>(patternStart, file.size()), patternSize)
                      : ownPattern;

  FakeFile fakeFile(file, flags & 2);
  // Empty, or one block as the search allocates it: the loop grows it by the carried bytes.
  std::vector<char> buffer(flags & 4 ? blockSize : 0);
  const auto readBlock = [&](char* destination, int64_t wanted) {
    Require(wanted == static_cast<int64_t>(blockSize), "every read asks for one block");
    Require(destination >= buffer.data() &&
                destination + wanted <= buffer.data() + static_cast<int64_t>(buffer.size()),
            "every read lands inside the buffer");
    return fakeFile.Read(destination, wanted);
  };
  const std::atomic<bool> giveUp = false;

  const std::optional<uint64_t> offset =
      FindFirstMatchOffset(readBlock, buffer, blockSize, pattern, giveUp);

  const size_t expected = pattern.empty() ? std::string_view::npos : file.find(pattern);
  if (expected == std::string_view::npos) {
    Require(!offset, "no offset where a plain search of the whole file finds nothing");
    if (!pattern.empty())
      Require(fakeFile.BytesRead() == file.size(), "without a match the whole file is read");
  } else {
    Require(offset && *offset == expected,
            "the offset is the one of the first match a plain search finds");
    const size_t lastBlockEnd = ((expected + pattern.size() - 1) / blockSize + 1) * blockSize;
    Require(fakeFile.BytesRead() == std::min(file.size(), lastBlockEnd),
            "the file is read up to the block in which the first match ends, no further");
  }
  return 0;
}
