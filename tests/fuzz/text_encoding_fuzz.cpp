// Any bytes taken as a UTF-8 search text, converted to UTF-8, GBK (936), Western (1252) or
// Shift-JIS (932): the conversion either refuses, or gives bytes that convert back to exactly the
// same text, so a search never looks for other characters than the ones typed.

#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr const char* kCodePages[] = {"UTF-8", "CP936", "CP1252", "CP932"};

// `bytes` of `codePage` as UTF-8, by iconv directly; nothing when iconv refuses them.
std::optional<std::string> ToUtf8(const std::string& bytes, const char* codePage) {
  const iconv_t converter = iconv_open("UTF-8", codePage);
  // ToCodePage would leave the text as it is for a code page the system lacks: nothing to check.
  Require(converter != reinterpret_cast<iconv_t>(-1), "iconv knows each code page of the target");
  // One byte of any of these code pages is at most three bytes of UTF-8.
  std::string text(bytes.size() * 3 + 16, '\0');
  char* input = const_cast<char*>(bytes.data());  // iconv never writes through it
  size_t inputLeft = bytes.size();
  char* output = text.data();
  size_t outputLeft = text.size();
  const bool converted = iconv(converter, &input, &inputLeft, &output, &outputLeft) == 0 &&
                         iconv(converter, nullptr, nullptr, &output, &outputLeft) == 0;
  iconv_close(converter);
  if (!converted) return std::nullopt;
  text.resize(text.size() - outputLeft);
  return text;
}

// Random bytes are rarely valid UTF-8 beyond ASCII, and iconv, not built with coverage, cannot
// guide the fuzzer there: half the cases take the bytes as characters of the Basic Multilingual
// Plane, two bytes each, where every code page's characters lie.
std::string Utf8FromCharacters(std::string_view bytes) {
  std::string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const uint32_t c = static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // halves of surrogate pairs are no characters
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | c >> 12);
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t choice = input.Byte();
  const char* codePage = kCodePages[choice % std::size(kCodePages)];
  const std::string text =
      choice & 4 ? Utf8FromCharacters(input.Rest()) : std::string(input.Rest());

  const std::optional<std::string> converted = ToCodePage(text, codePage);
  if (!converted) return 0;

  const std::optional<std::string> back = ToUtf8(*converted, codePage);
  Require(back.has_value(), "the converted bytes are valid in their code page");
  Require(*back == text, "the converted bytes convert back to the same text");
  return 0;
}
