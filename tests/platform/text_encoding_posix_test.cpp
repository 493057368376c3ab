// Conversions that POSIX systems make through iconv and the locale's character set.
#include "platform/text_encoding.h"

#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/locale_scope.h"

namespace {

const std::string kChinese = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文 in UTF-8

TEST(ToCodePage, StatefulCodePageEndsInItsInitialState) {
  EXPECT_EQ(ToCodePage("\xE6\x97\xA5", "ISO-2022-JP"), "\x1B$BF|\x1B(B");
}

TEST(ToCodePage, RefusesCharactersThatReadBackAsOthers) {
  // iconv writes them with a look-alike's bytes in code page 932: the yen sign as "\\", the wave
  // dash as the full-width tilde, the minus sign as the full-width hyphen-minus.
  for (const std::string text : {"\xC2\xA5", "\xE3\x80\x9C", "\xE2\x88\x92"})
    EXPECT_EQ(ToCodePage(text, "CP932"), std::nullopt) << text;
  // The look-alikes themselves still convert.
  EXPECT_EQ(ToCodePage("C:\\", "CP932"), "C:\\");
  EXPECT_EQ(ToCodePage("\xEF\xBD\x9E", "CP932"), "\x81\x60");
}

struct LocaleCase {
  const char* name;
  const char* locale;
  std::string utf8Text;
  // Nothing where the locale's character set cannot hold the text.
  std::optional<std::string> expected;
};

void PrintTo(const LocaleCase& locale, std::ostream* out) { *out << locale.name; }

class ToSystemCodePageTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(ToSystemCodePageTest, UsesTheLocalesCharacterSet) {
  LocaleScope scope(GetParam().locale);
  if (!scope.Applied()) GTEST_SKIP() << "locale " << GetParam().locale << " is not installed";
  EXPECT_EQ(ToSystemCodePage(GetParam().utf8Text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ToSystemCodePageTest,
    testing::Values(LocaleCase{"PlainCKeepsUtf8", "C", kChinese, kChinese},
                    LocaleCase{"Utf8LocaleKeepsUtf8", "C.UTF-8", kChinese, kChinese},
                    LocaleCase{"GbkLocaleGivesGbk", "zh_CN.GBK", kChinese, "\xD6\xD0\xCE\xC4"},
                    LocaleCase{"GbkLocaleRefusesEmoji", "zh_CN.GBK", "\xF0\x9F\x98\x80",
                               std::nullopt}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

TEST(FromSystemCodePage, DecodesTheLocalesCharacterSet) {
  const struct {
    const char* locale;
    std::string bytes;
    std::string utf8Text;
  } cases[] = {
      {"C", kChinese, kChinese},
      {"C.UTF-8", kChinese, kChinese},
      {"zh_CN.GBK", "\xD6\xD0\xCE\xC4", kChinese},
  };
  for (const auto& c : cases) {
    LocaleScope scope(c.locale);
    if (!scope.Applied()) continue;
    EXPECT_EQ(FromSystemCodePage(c.bytes), c.utf8Text) << c.locale;
  }
}

}  // namespace
