// Search texts turned into the bytes of the ANSI code page the run set up.
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/flat_scan.h"
#include "engine/search_state.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/fake_window.h"

namespace {

// A search text, the bytes the ANSI code page `codePage` gives it, and the same text in UTF-8.
struct AnsiSearchCase {
  UINT codePage;
  std::string searchText;
  std::string ansiBytes;
};

void PrintTo(const AnsiSearchCase& c, std::ostream* out) { *out << "code page " << c.codePage; }

class Win32AnsiSearchTest : public SearchFixture,
                            public testing::WithParamInterface<AnsiSearchCase> {};

TEST_P(Win32AnsiSearchTest, FindsTheTextInTheAnsiCodePageOnly) {
  const AnsiSearchCase& c = GetParam();
  if (c.codePage != GetACP()) GTEST_SKIP() << "the ANSI code page is " << GetACP();
  tree.AddFiles({{"ansi.txt", "before " + c.ansiBytes + " after"},
                 {"utf8.txt", "before " + c.searchText + " after"}});

  Prepare(c.searchText);
  EXPECT_EQ(searchState.patternBytes, c.ansiBytes);
  RunFlatScan();

  EXPECT_EQ(ResultCaptions(), std::vector<std::string>{"ansi.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, Win32AnsiSearchTest,
    testing::Values(AnsiSearchCase{936, "\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},  // 中文
                    AnsiSearchCase{932, "\xE6\xA4\x9C\xE7\xB4\xA2", "\x8C\x9F\x8D\xF5"},  // 検索
                    AnsiSearchCase{1252, "caf\xC3\xA9", "caf\xE9"}),                      // café
    [](const testing::TestParamInfo<AnsiSearchCase>& info) {
      return "CodePage" + std::to_string(info.param.codePage);
    });

}  // namespace
