// Conversions through the ANSI code page the run set up.
#include "platform/text_encoding.h"

#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/win32_files.h"

namespace {

// A run that sets up a code page through the locale names it here: a host without that locale
// would give 1252 instead, and the code page's own cases would quietly not run.
TEST(Win32ToSystemCodePage, AnsiCodePageIsTheOneTheRunSetUp) {
  const char* expected = std::getenv("VELQUIST_TEST_CODE_PAGE");
  if (expected == nullptr) GTEST_SKIP() << "the run names no code page";
  EXPECT_EQ(std::to_string(GetACP()), expected);
}

// Expected bytes of `utf8Text` in the ANSI code page `codePage`; nothing where it lacks them.
struct AnsiCase {
  UINT codePage;
  std::string utf8Text;
  std::optional<std::string> expected;
};

TEST(Win32ToSystemCodePage, GivesTheAnsiCodePagesBytes) {
  const std::string chinese = "\xE4\xB8\xAD\xE6\x96\x87";               // 中文
  const std::string accent = "\xC3\xA9";                                // é
  const std::string katakana = "\xEF\xBE\x83\xEF\xBD\xBD\xEF\xBE\x84";  // ﾃｽﾄ, halfwidth
  const std::string emoji = "\xF0\x9F\x98\x80";
  const AnsiCase cases[] = {
      {936, chinese, "\xD6\xD0\xCE\xC4"},
      {936, accent, "\xA8\xA6"},
      {936, kKoreanName, std::nullopt},
      {936, emoji, std::nullopt},
      {932, katakana, "\xC3\xBD\xC4"},
      {932, kKoreanName, std::nullopt},
      {1252, chinese, std::nullopt},
      {1252, accent, "\xE9"},
      {1252, "\xE2\x82\xAC", "\x80"},
      // Best fit would turn the infinity sign into '8'.
      {1252, "\xE2\x88\x9E", std::nullopt},
      {932, chinese, "\x92\x86\x95\xB6"},
      {932, accent, std::nullopt},
      {932, emoji, std::nullopt},
  };
  int checked = 0;
  for (const AnsiCase& c : cases) {
    if (c.codePage != GetACP()) continue;
    EXPECT_EQ(ToSystemCodePage(c.utf8Text), c.expected) << c.utf8Text;
    // And back, as a row's tip decodes the bytes of a file.
    if (c.expected) {
      EXPECT_EQ(FromSystemCodePage(*c.expected), c.utf8Text) << c.utf8Text;
    }
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no cases for code page " << GetACP();
}

}  // namespace
