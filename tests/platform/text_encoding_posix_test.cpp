// Conversions that POSIX systems make through iconv and the locale's character set.
#include "platform/text_encoding.h"

#include <clocale>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

const std::string kChinese = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文 in UTF-8

TEST(ToCodePage, StatefulCodePageEndsInItsInitialState) {
  EXPECT_EQ(ToCodePage("\xE6\x97\xA5", "ISO-2022-JP"), "\x1B$BF|\x1B(B");
}

// Sets the character set of the process's locale for one test and puts the old one back.
class LocaleScope {
 public:
  explicit LocaleScope(const char* locale) : previous_(std::setlocale(LC_CTYPE, nullptr)) {
    applied_ = std::setlocale(LC_CTYPE, locale) != nullptr;
  }
  ~LocaleScope() { std::setlocale(LC_CTYPE, previous_.c_str()); }
  bool Applied() const { return applied_; }

 private:
  std::string previous_;
  bool applied_;
};

struct LocaleCase {
  const char* name;
  const char* locale;
  std::string expected;
};

void PrintTo(const LocaleCase& locale, std::ostream* out) { *out << locale.name; }

class ToSystemCodePageTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(ToSystemCodePageTest, UsesTheLocalesCharacterSet) {
  LocaleScope scope(GetParam().locale);
  if (!scope.Applied()) GTEST_SKIP() << "locale " << GetParam().locale << " is not installed";
  EXPECT_EQ(ToSystemCodePage(kChinese), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ToSystemCodePageTest,
    testing::Values(LocaleCase{"PlainCKeepsUtf8", "C", kChinese},
                    LocaleCase{"Utf8LocaleKeepsUtf8", "C.UTF-8", kChinese},
                    LocaleCase{"GbkLocaleGivesGbk", "zh_CN.GBK", "\xD6\xD0\xCE\xC4"}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

}  // namespace
