// Any file bytes, search text and offset: the row's tip is a tip (the read is never cancelled).
// When the bytes at the offset are the text, it names the line (or, after a NUL byte, the offset)
// the match is on, holds the match as the user reads it set off as 【…】, shows no control
// character, and stays within its length; otherwise it says the file changed. The expected match
// is decoded by the routine the tip decodes with, so this holds in whatever code page the process
// has (under libFuzzer and the replay, the C locale's, read as UTF-8).

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"
#include "ui/row_tip.h"

namespace {

// Room for a match far enough in that the tip reads only the kTipReadAround bytes before it.
constexpr size_t kLargestFile = 3 * kTipReadAround;

// One file for the whole run, made safely in the temporary folder and rewritten for each input.
class TipFile {
 public:
  TipFile()
      : path_((std::filesystem::temp_directory_path() / "velquist-row-tip-fuzz-XXXXXX").string()),
        descriptor_(mkstemp(path_.data())) {
    Require(descriptor_ >= 0, "the temporary file is made");
  }
  ~TipFile() {
    close(descriptor_);
    unlink(path_.c_str());
  }
  TipFile(const TipFile&) = delete;
  TipFile& operator=(const TipFile&) = delete;

  void Write(std::string_view bytes) {
    const bool written =
        ftruncate(descriptor_, 0) == 0 &&
        pwrite(descriptor_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
    Require(written, "the temporary file takes the input's bytes");
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int descriptor_;
};

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The characters of valid UTF-8, one at a time.
template <typename Visit>
void ForEachCharacter(std::string_view utf8, Visit visit) {
  for (size_t start = 0; start < utf8.size();) {
    size_t end = start + 1;
    while (end < utf8.size() && IsContinuationByte(utf8[end])) ++end;
    visit(utf8.substr(start, end - start));
    start = end;
  }
}

size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  ForEachCharacter(utf8, [&](std::string_view) { ++count; });
  return count;
}

// A character no font shows as text: C0 and C1 controls, DEL, and U+FFFD for bytes that did not
// decode.
bool IsUnshowable(std::string_view character) {
  const auto first = static_cast<unsigned char>(character.front());
  if (character.size() == 1) return first < 0x20 || first == 0x7F;
  if (character.size() == 2)
    return first == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
  return character == "\xEF\xBF\xBD";
}

// The match as the user reads it in the tip: decoded as the system's code page decodes it, a tab
// as a space, anything unshowable as "·", and past kTipCharacters characters cut with "…".
std::string ShownMatch(std::string_view pattern) {
  std::string shown;
  size_t characters = 0;
  ForEachCharacter(FromSystemCodePage(pattern), [&](std::string_view character) {
    if (++characters > kTipCharacters + 1) return;
    if (characters > kTipCharacters)
      shown += "…";
    else if (character == "\t")
      shown += ' ';
    else
      shown += IsUnshowable(character) ? std::string_view("·") : character;
  });
  return shown;
}

// The line of the match, counted from 1, or its byte offset when a NUL byte before it makes the
// file binary.
std::string Heading(std::string_view file, size_t offset) {
  const std::string_view before = file.substr(0, offset);
  if (before.find('\0') != std::string_view::npos)
    return "偏移 " + std::to_string(offset) + " 字节：";
  return "第 " + std::to_string(1 + std::count(before.begin(), before.end(), '\n')) + " 行：";
}

uint64_t TakeUint64(FuzzInput& input) {
  uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 16) value |= uint64_t{input.Uint16()} << shift;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TipFile tipFile;
  FuzzInput input(data, size);
  const uint8_t flags = input.Byte();
  // Up to 256 bytes: a text longer than the tip's room is cut inside the marks.
  const size_t patternSize = 1 + input.Byte();
  // A file of the rest repeated, so that a match can lie beyond the bytes the tip reads around it.
  const size_t copies = flags & 1 ? 1 + input.Byte() : 1;
  // Half the cases look for a piece of the file itself, so that most of them have a match.
  const bool patternFromFile = flags & 2;
  const size_t patternStart = patternFromFile ? input.Uint16() : 0;
  const size_t copyOfMatch = input.Byte();
  const uint64_t anyOffset = flags & 4 ? TakeUint64(input) : input.Uint16();
  const std::string_view ownPattern =
      patternFromFile ? std::string_view() : input.Bytes(patternSize);
  const std::string_view rest = input.Rest();
  if (rest.empty()) return 0;
  std::string file;
  for (size_t i = 0; i < copies && file.size() + rest.size() <= kLargestFile; ++i) file += rest;
  if (file.empty()) file = rest;
  const size_t copiesMade = file.size() / rest.size();
  const std::string_view pattern =
      patternFromFile
          ? std::string_view(file).substr(std::min(patternStart, file.size()), patternSize)
          : ownPattern;
  // An empty text matches nothing: no row has it.
  if (pattern.empty()) return 0;

  // The row's offset: the first match, as the search gives it; the text's place in a later copy;
  // or any number at all.
  uint64_t offset = anyOffset;
  if ((flags & 0x18) == 0) {
    const size_t first = file.find(pattern);
    if (first != std::string::npos) offset = first;
  } else if ((flags & 0x18) == 0x08 && patternFromFile) {
    offset = patternStart + copyOfMatch % copiesMade * rest.size();
  }
  tipFile.Write(file);
  const std::atomic<bool> neverCancelled = false;

  const std::optional<std::string> tip =
      RowTipText(tipFile.Path(), offset, pattern, neverCancelled);

  Require(tip.has_value(), "a read that is never cancelled gives a tip");
  const bool holdsMatch =
      offset <= file.size() && std::string_view(file).substr(offset, pattern.size()) == pattern;
  if (!holdsMatch) {
    Require(*tip == kFileChangedTip, "bytes that no longer hold the text say the file changed");
    return 0;
  }
  Require(FromCodePage(*tip, "UTF-8") == *tip, "the tip is valid UTF-8");
  ForEachCharacter(*tip, [](std::string_view character) {
    Require(!IsUnshowable(character), "the tip shows no control character and no U+FFFD");
  });
  const std::string heading = Heading(file, offset);
  Require(tip->compare(0, heading.size(), heading) == 0,
          "the tip starts with the match's line, or its offset in a binary file");
  // The line after the heading: at most kTipCharacters of the match and the text around it, plus
  // the "…" that ends a match cut to kTipCharacters, the two marks and a "…" on each side.
  Require(CharacterCount(std::string_view(*tip).substr(heading.size())) <= kTipCharacters + 5,
          "the line stays within the tip's length");
  Require(tip->find("【" + ShownMatch(pattern) + "】", heading.size()) != std::string::npos,
          "the tip holds the match, as the user reads it, set off as 【…】");
  return 0;
}
