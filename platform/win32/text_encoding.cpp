#include "platform/text_encoding.h"

#include <windows.h>

#include <cstdlib>

#include "platform/win32/utf16.h"

namespace {

constexpr UINT kUnknownCodePage = 0;

// Accepts the names the program uses: "UTF-8", "GBK" and "CPnnn".
UINT CodePageNumber(const std::string& name) {
  if (lstrcmpiA(name.c_str(), "UTF-8") == 0) return CP_UTF8;
  if (lstrcmpiA(name.c_str(), "GBK") == 0) return 936;
  if (name.size() > 2 && (name[0] == 'C' || name[0] == 'c') && (name[1] == 'P' || name[1] == 'p')) {
    char* end = nullptr;
    const unsigned long number = std::strtoul(name.c_str() + 2, &end, 10);
    if (*end == '\0') return static_cast<UINT>(number);
  }
  return kUnknownCodePage;
}

std::string FromWide(const std::wstring& wide, UINT codePage, DWORD flags, BOOL* usedDefault) {
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, usedDefault);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

// Best-fit mapping is off, so that a lacking character is never replaced by a look-alike and the
// conversion reports that it used the default character instead.
std::optional<std::string> ToNarrow(std::string_view utf8Text, UINT codePage) {
  if (utf8Text.empty()) return std::string();
  const std::wstring wide = ToWide(utf8Text, CP_UTF8, MB_ERR_INVALID_CHARS);
  if (wide.empty()) return std::nullopt;
  BOOL usedDefault = FALSE;
  std::string narrow = FromWide(wide, codePage, WC_NO_BEST_FIT_CHARS, &usedDefault);
  if (usedDefault) return std::nullopt;
  if (!narrow.empty()) return narrow;
  // UTF-8, GB18030 and a few other code pages take neither the flag nor the question; only the
  // way back tells whether each character survived.
  narrow = FromWide(wide, codePage, 0, nullptr);
  if (narrow.empty()) return std::nullopt;
  if (ToWide(narrow, codePage) != wide) return std::nullopt;
  return narrow;
}

// One character's bytes are at most this long in any code page (GB18030, UTF-8).
constexpr int kLongestCharacter = 4;

// Character by character, as the system refuses a whole text with one bad byte in it: the
// shortest run of bytes that decodes is a character, and a byte that starts none is replaced.
std::string Decode(std::string_view bytes, UINT codePage) {
  std::wstring wide = ToWide(bytes, codePage, MB_ERR_INVALID_CHARS);
  if (!wide.empty() || bytes.empty()) return FromUtf16(wide);
  for (size_t start = 0; start < bytes.size();) {
    wchar_t character[kLongestCharacter];
    int decoded = 0;
    int length = 1;
    for (; length <= kLongestCharacter && start + length <= bytes.size(); ++length) {
      decoded = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data() + start, length,
                                    character, kLongestCharacter);
      if (decoded > 0) break;
    }
    if (decoded > 0) {
      wide.append(character, static_cast<size_t>(decoded));
      start += static_cast<size_t>(length);
    } else {
      wide += L'\xFFFD';
      ++start;
    }
  }
  return FromUtf16(wide);
}

}  // namespace

// A code page the program does not know leaves the text as it is.
std::optional<std::string> ToCodePage(std::string_view utf8Text, const std::string& codePage) {
  const UINT number = CodePageNumber(codePage);
  if (number == kUnknownCodePage) return std::string(utf8Text);
  return ToNarrow(utf8Text, number);
}

std::optional<std::string> ToSystemCodePage(std::string_view utf8Text) {
  return ToNarrow(utf8Text, CP_ACP);
}

// A code page the program does not know is taken as UTF-8.
std::string FromCodePage(std::string_view bytes, const std::string& codePage) {
  const UINT number = CodePageNumber(codePage);
  return Decode(bytes, number == kUnknownCodePage ? CP_UTF8 : number);
}

std::string FromSystemCodePage(std::string_view bytes) { return Decode(bytes, CP_ACP); }
