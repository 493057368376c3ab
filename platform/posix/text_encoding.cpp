#include "platform/text_encoding.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Nothing when iconv meets a character the code page lacks, a malformed sequence, or makes a
// conversion it calls irreversible.
std::optional<std::string> Convert(iconv_t converter, std::string_view text) {
  std::string result(text.size() * 2 + 8, '\0');
  char* input = const_cast<char*>(text.data());  // iconv never writes through it
  size_t inputLeft = text.size();
  size_t written = 0;
  for (;;) {
    char* output = result.data() + written;
    size_t outputLeft = result.size() - written;
    // A null input asks for the shift state to be closed once all the text is through.
    const bool flushing = inputLeft == 0;
    const size_t status = flushing ? iconv(converter, nullptr, nullptr, &output, &outputLeft)
                                   : iconv(converter, &input, &inputLeft, &output, &outputLeft);
    const int error = errno;
    written = result.size() - outputLeft;
    if (status == static_cast<size_t>(-1)) {
      if (error != E2BIG) return std::nullopt;
      result.resize(result.size() * 2);
    } else if (status != 0) {
      return std::nullopt;
    } else if (flushing) {
      break;
    }
  }
  result.resize(written);
  return result;
}

// Nothing also when iconv cannot convert between the two.
std::optional<std::string> ConvertBetween(const char* to, const char* from, std::string_view text) {
  const iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::optional<std::string> result = Convert(converter, text);
  iconv_close(converter);
  return result;
}

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// The plain C locale reports ASCII; its users still type UTF-8.
bool IsPlainAscii(const char* codeSet) { return std::strcmp(codeSet, "ANSI_X3.4-1968") == 0; }

std::string Decode(iconv_t converter, std::string_view bytes) {
  std::string result;
  char* input = const_cast<char*>(bytes.data());  // iconv never writes through it
  size_t inputLeft = bytes.size();
  char chunk[4096];
  while (inputLeft > 0) {
    char* output = chunk;
    size_t outputLeft = sizeof chunk;
    const size_t status = iconv(converter, &input, &inputLeft, &output, &outputLeft);
    const int error = errno;
    result.append(chunk, static_cast<size_t>(output - chunk));
    if (status != static_cast<size_t>(-1) || error == E2BIG) continue;
    // An undecodable or cut sequence: one byte of it is replaced, and decoding goes on after it.
    result += kReplacement;
    ++input;
    --inputLeft;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  return result;
}

// glibc's UTF-8 decoder takes the old forms of numbers beyond Unicode (U+110000 up to 31 bits, in
// four to six bytes) and writes them out again as they came: none is UTF-8, so each of their bytes
// is one that does not decode. Only such a form has a byte above 0xF4, or 0xF4 before one above
// 0x8F.
std::string ReplaceBeyondUnicode(const std::string& utf8) {
  std::string result;
  size_t copied = 0;
  for (size_t at = 0; at < utf8.size(); ++at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0xF4) continue;
    const auto next = at + 1 < utf8.size() ? static_cast<unsigned char>(utf8[at + 1]) : 0;
    if (lead == 0xF4 && next < 0x90) continue;
    const size_t end = std::min(at + (lead < 0xF8 ? 4 : lead < 0xFC ? 5 : 6), utf8.size());
    result.append(utf8, copied, at - copied);
    for (size_t i = at; i < end; ++i) result += kReplacement;
    copied = end;
    at = end - 1;  // on after the form
  }
  result.append(utf8, copied);
  return result;
}

}  // namespace

// A code page iconv does not know leaves the text as it is, the best guess for an unknown system.
std::optional<std::string> ToCodePage(std::string_view utf8Text, const std::string& codePage) {
  const iconv_t converter = iconv_open(codePage.c_str(), "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(utf8Text);
  std::optional<std::string> result = Convert(converter, utf8Text);
  iconv_close(converter);
  // iconv gives some characters the bytes of a look-alike without calling that irreversible (the
  // yen sign becomes a backslash in code page 932): a search for them would look for another text.
  if (result && ConvertBetween("UTF-8", codePage.c_str(), *result) != utf8Text) return std::nullopt;
  return result;
}

std::optional<std::string> ToSystemCodePage(std::string_view utf8Text) {
  const char* codeSet = nl_langinfo(CODESET);
  if (IsPlainAscii(codeSet)) return std::string(utf8Text);
  return ToCodePage(utf8Text, codeSet);
}

std::string FromCodePage(std::string_view bytes, const std::string& codePage) {
  iconv_t converter = iconv_open("UTF-8", codePage.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) converter = iconv_open("UTF-8", "UTF-8");
  std::string result = ReplaceBeyondUnicode(Decode(converter, bytes));
  iconv_close(converter);
  return result;
}

std::string FromSystemCodePage(std::string_view bytes) {
  const char* codeSet = nl_langinfo(CODESET);
  return FromCodePage(bytes, IsPlainAscii(codeSet) ? "UTF-8" : codeSet);
}
