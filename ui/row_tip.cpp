#include "ui/row_tip.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/file_reader.h"
#include "platform/text_encoding.h"

namespace {

// Large enough that counting runs at memory speed, small enough to answer a cancel at once.
constexpr size_t kCountChunk = 1024 * 1024;

enum class Counted { kLines, kBinary, kChanged, kCancelled };

struct LineCount {
  Counted outcome;
  uint64_t line = 1;
};

// The number of the line that starts before `end`, from the bytes before it.
LineCount CountLinesBefore(ReadOnlyFile& file, uint64_t end, const std::atomic<bool>& cancelled) {
  std::vector<char> chunk(static_cast<size_t>(std::min<uint64_t>(end, kCountChunk)));
  uint64_t line = 1;
  for (uint64_t done = 0; done < end;) {
    if (cancelled) return {Counted::kCancelled};
    const auto wanted = static_cast<int64_t>(std::min<uint64_t>(chunk.size(), end - done));
    if (file.Read(chunk.data(), wanted) != wanted) return {Counted::kChanged};
    const char* const first = chunk.data();
    const char* const last = first + wanted;
    if (std::memchr(first, '\0', static_cast<size_t>(wanted)) != nullptr) return {Counted::kBinary};
    line += static_cast<uint64_t>(std::count(first, last, '\n'));
    done += static_cast<uint64_t>(wanted);
  }
  return {Counted::kLines, line};
}

// The code points of valid UTF-8, as the decoder gives it.
std::u32string CodePoints(std::string_view utf8) {
  std::u32string points;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
      point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    points += point;
    i += length;
  }
  return points;
}

std::string Utf8(std::u32string_view points) {
  std::string utf8;
  for (const char32_t point : points) {
    if (point < 0x80) {
      utf8 += static_cast<char>(point);
    } else if (point < 0x800) {
      utf8 += static_cast<char>(0xC0 | (point >> 6));
      utf8 += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (point >> 12));
      utf8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (point & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (point >> 18));
      utf8 += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (point & 0x3F));
    }
  }
  return utf8;
}

// Bytes of the file as the tip shows them: one line of text that reads the same in any font.
std::u32string Shown(std::string_view bytes) {
  std::u32string points = CodePoints(FromSystemCodePage(bytes));
  for (char32_t& point : points) {
    if (point == U'\t')
      point = U' ';
    else if (point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0xFFFD)
      point = U'·';
  }
  return points;
}

// The line around the match, cut to kTipCharacters with "…" where anything was left out.
// `cutBefore` and `cutAfter` say that the line goes on beyond the bytes given.
std::string ShownLine(std::string_view before, std::string_view match, std::string_view after,
                      bool cutBefore, bool cutAfter) {
  const std::u32string shownBefore = Shown(before);
  std::u32string shownMatch = Shown(match);
  const std::u32string shownAfter = Shown(after);
  if (shownMatch.size() > kTipCharacters) {
    // Cut, then marked: GCC 12 takes a replace() here for overlapping copies (a false -Wrestrict).
    shownMatch.resize(kTipCharacters);
    shownMatch += U'…';
  }
  // What the match leaves of the room goes half to each side, or more to a side when the other
  // has less to show.
  const size_t room = kTipCharacters - std::min(kTipCharacters, shownMatch.size());
  const size_t keptAfter =
      std::min(shownAfter.size(), std::max(room / 2, room - std::min(room, shownBefore.size())));
  const size_t keptBefore = std::min(shownBefore.size(), room - keptAfter);
  std::u32string line;
  if (cutBefore || keptBefore < shownBefore.size()) line += U'…';
  line.append(shownBefore, shownBefore.size() - keptBefore, keptBefore);
  line += U'【' + shownMatch + U'】';
  line.append(shownAfter, 0, keptAfter);
  if (cutAfter || keptAfter < shownAfter.size()) line += U'…';
  return Utf8(line);
}

// A byte below '0' is a whole character in every narrow code page the program meets (ASCII
// punctuation and controls are never part of a double- or four-byte character): where the line
// began before the bytes read, decoding starts at one, never inside a character.
size_t FirstCharacterStart(std::string_view bytes) {
  const auto found = std::find_if(bytes.begin(), bytes.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < '0'; });
  return static_cast<size_t>(found - bytes.begin());
}

}  // namespace

std::optional<std::string> RowTipText(const std::string& path, uint64_t matchOffset,
                                      std::string_view pattern,
                                      const std::atomic<bool>& cancelled) {
  ReadOnlyFile file(path);
  if (!file.IsOpen()) return kFileChangedTip;

  std::string heading = "偏移 " + std::to_string(matchOffset) + " 字节：";
  if (matchOffset <= kMostCountedBytes) {
    const LineCount count = CountLinesBefore(file, matchOffset, cancelled);
    if (count.outcome == Counted::kCancelled) return std::nullopt;
    if (count.outcome == Counted::kChanged) return kFileChangedTip;
    if (count.outcome == Counted::kLines) heading = "第 " + std::to_string(count.line) + " 行：";
  }
  if (cancelled) return std::nullopt;

  // The match and up to kTipReadAround bytes on each side of it.
  const uint64_t readStart = matchOffset - std::min(matchOffset, kTipReadAround);
  const auto before = static_cast<size_t>(matchOffset - readStart);
  const size_t wanted = before + std::max<size_t>(kTipReadAround, pattern.size());
  std::string bytes(wanted, '\0');
  if (!file.SeekTo(readStart)) return kFileChangedTip;
  const int64_t got = file.Read(bytes.data(), static_cast<int64_t>(wanted));
  const size_t matchEnd = before + pattern.size();
  if (got < static_cast<int64_t>(matchEnd) || bytes.compare(before, pattern.size(), pattern) != 0)
    return kFileChangedTip;
  const bool fileGoesOn = static_cast<size_t>(got) == wanted;
  bytes.resize(static_cast<size_t>(got));

  const size_t lastLineEnd = before == 0 ? std::string::npos : bytes.rfind('\n', before - 1);
  const bool cutBefore = lastLineEnd == std::string::npos && readStart > 0;
  const size_t lineStart = lastLineEnd != std::string::npos ? lastLineEnd + 1
                           : cutBefore
                               ? FirstCharacterStart(std::string_view(bytes).substr(0, before))
                               : 0;
  size_t lineEnd = bytes.find('\n', matchEnd);
  const bool cutAfter = lineEnd == std::string::npos && fileGoesOn;
  if (lineEnd == std::string::npos)
    lineEnd = bytes.size();
  else if (lineEnd > matchEnd && bytes[lineEnd - 1] == '\r')
    --lineEnd;
  const std::string_view all(bytes);
  return heading + ShownLine(all.substr(lineStart, before - lineStart), pattern,
                             all.substr(matchEnd, lineEnd - matchEnd), cutBefore, cutAfter);
}
