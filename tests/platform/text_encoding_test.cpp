/*
 * Checks conversion from UTF-8 to a named code page and back, with one table of cases and one
 * parameterised test for each direction. Encoding is all or nothing: a single character the code
 * page lacks, or a malformed UTF-8 sequence, makes the expected result std::nullopt for the whole
 * text. Decoding has no such failure result: bytes that cannot be decoded turn into U+FFFD and the
 * text around them is kept.
 */
#include "platform/text_encoding.h"

#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Two characters of three bytes each, so a case can put a cut-off character in front of it by
// adding just "\xE4\xB8".
const std::string kChinese = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文 in UTF-8

struct ConversionCase {
  const char* name;
  std::string utf8Text;
  std::string codePage;
  // Nothing where the conversion cannot be exact.
  std::optional<std::string> expected;
};

void PrintTo(const ConversionCase& conversion, std::ostream* out) { *out << conversion.name; }

class ToCodePageTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ToCodePageTest, GivesTheCodePagesBytes) {
  // Compares optionals, so an empty result and no result differ: EmptyStaysEmpty needs a value
  // that holds "".
  EXPECT_EQ(ToCodePage(GetParam().utf8Text, GetParam().codePage), GetParam().expected);
}

// In TruncatedCharacterInsideGivesNothing, \xE4 announces three bytes, but after \xB8 the next
// byte is another \xE4, so the whole text is refused although the rest of it is valid.
INSTANTIATE_TEST_SUITE_P(
    CodePages, ToCodePageTest,
    testing::Values(
        ConversionCase{"ChineseInGbk", kChinese, "GBK", "\xD6\xD0\xCE\xC4"},
        ConversionCase{"ChineseInCp936", kChinese, "CP936", "\xD6\xD0\xCE\xC4"},
        ConversionCase{"ChineseInUtf8", kChinese, "UTF-8", kChinese},
        ConversionCase{"AccentInCp1252", "\xC3\xA9", "CP1252", "\xE9"},
        ConversionCase{"EuroSignInCp1252", "\xE2\x82\xAC", "CP1252", "\x80"},
        ConversionCase{"AsciiUnchanged", "find me 42", "CP1252", "find me 42"},
        ConversionCase{"EmptyStaysEmpty", "", "GBK", ""},
        // A search for the '?' that would stand in for these finds other files.
        ConversionCase{"LackingCharacterGivesNothing", "a" + kChinese + "b", "CP1252",
                       std::nullopt},
        ConversionCase{"EmojiInGbkGivesNothing", "\xF0\x9F\x98\x80", "GBK", std::nullopt},
        ConversionCase{"InvalidByteGivesNothing", "x\xFFy", "CP1252", std::nullopt},
        ConversionCase{"TruncatedCharacterAtEndGivesNothing", "x\xE4\xB8", "GBK", std::nullopt},
        ConversionCase{"TruncatedCharacterInsideGivesNothing", "\xE4\xB8" + kChinese, "GBK",
                       std::nullopt},
        ConversionCase{"EmojiInUtf8", "\xF0\x9F\x98\x80", "UTF-8", "\xF0\x9F\x98\x80"},
        ConversionCase{"QuestionMarkItselfIsExact", "why?", "CP1252", "why?"}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Gives an empty string for a count of 0.
std::string Replacements(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += kReplacement;
  return text;
}

// The expected text is a plain string, not an optional as in ConversionCase, because undecodable
// input still gives text.
struct DecodingCase {
  const char* name;
  std::string bytes;
  std::string codePage;
  std::string utf8Text;
};

void PrintTo(const DecodingCase& decoding, std::ostream* out) { *out << decoding.name; }

class FromCodePageTest : public testing::TestWithParam<DecodingCase> {};

TEST_P(FromCodePageTest, GivesUtf8WithEachUndecodableByteReplaced) {
  EXPECT_EQ(FromCodePage(GetParam().bytes, GetParam().codePage), GetParam().utf8Text);
}

// Replacement goes by byte, not by sequence: the last case has a four-byte and a five-byte form,
// hence 4 + 5 = 9 replacements before the "y". In Utf8CutInside the two stray bytes give two, and
// the complete characters after them still decode. The literal in Cp936ToChinese is split because
// a hex escape takes in every hex digit that follows: "\xD0b" would be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    CodePages, FromCodePageTest,
    testing::Values(DecodingCase{"GbkToChinese", "\xD6\xD0\xCE\xC4", "GBK", kChinese},
                    DecodingCase{"Cp936ToChinese",
                                 "a\xD6\xD0"
                                 "b",
                                 "CP936",
                                 "a\xE4\xB8\xAD"
                                 "b"},
                    DecodingCase{"Cp1252Accent", "caf\xE9", "CP1252", "caf\xC3\xA9"},
                    DecodingCase{"Utf8StaysUtf8", kChinese, "UTF-8", kChinese},
                    DecodingCase{"EmptyStaysEmpty", "", "GBK", ""},
                    // A lead byte whose second byte is a line end: the line end stays.
                    DecodingCase{"GbkLeadBeforeLineEnd", "\xD6\n", "GBK", kReplacement + "\n"},
                    DecodingCase{"GbkCutAtEnd", "ab\xD6", "GBK", "ab" + kReplacement},
                    DecodingCase{"InvalidUtf8BytesEach", "x\xFF\xFEy", "UTF-8",
                                 "x" + kReplacement + kReplacement + "y"},
                    DecodingCase{"Utf8CutInside", "\xE4\xB8" + kChinese, "UTF-8",
                                 kReplacement + kReplacement + kChinese},
                    // The old four- and five-byte forms of U+110000 and of a 31-bit number.
                    DecodingCase{"Utf8BeyondUnicodeBytesEach",
                                 "\xF4\x90\x80\x80\xFB\x8B\x97\x8F\x8F"
                                 "y",
                                 "UTF-8", Replacements(9) + "y"}),
    [](const testing::TestParamInfo<DecodingCase>& info) { return info.param.name; });

}  // namespace
