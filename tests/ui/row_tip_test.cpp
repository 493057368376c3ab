// The tip of a result row: the line of the first match, read from the file at the row's offset.

#include "ui/row_tip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/text_encoding.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_tree.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "tests/support/locale_scope.h"
#endif

namespace {

const std::atomic<bool> kGoOn = false;

std::string Repeated(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

class RowTipTest : public testing::Test {
 protected:
  // The tip of `bytes` as a file, for the first "needle" in it.
  std::optional<std::string> TipOf(const std::string& bytes,
                                   const std::string& pattern = "needle") {
    tree.AddFile("file", bytes);
    return RowTipText(Path(), bytes.find(pattern), pattern, kGoOn);
  }
  std::string Path() const { return tree.PathOf("file").string(); }

  TempTree tree;
};

struct LineCase {
  const char* name;
  std::string bytes;
  std::string tip;
};

TEST_F(RowTipTest, ShowsTheLineOfTheMatch) {
  const std::string longStart = std::string(2500, 'a') + "needle" + std::string(2494, 'b');
  const LineCase cases[] = {
      {"first line", "hello needle world\nsecond\n", "第 1 行：hello 【needle】 world"},
      {"last line without a line end", "one\ntwo\nthe needle", "第 3 行：the 【needle】"},
      {"CRLF", "a\r\nb\r\nfind needle here\r\nnext\r\n", "第 3 行：find 【needle】 here"},
      {"LF and CRLF mixed", "a\nb\r\nneedle\r\n", "第 3 行：【needle】"},
      {"match at the line end", "x\nfind the needle\n", "第 2 行：find the 【needle】"},
      {"tabs as spaces, control bytes as dots", "\tkey\x01=needle\x7F;",
       "第 1 行： key·=【needle】·;"},
      {"a line of 5,000 characters, cut around the match", longStart,
       "第 1 行：…" + std::string(57, 'a') + "【needle】" + std::string(57, 'b') + "…"},
      {"near the start of a long line, the room goes after it",
       std::string(10, 'a') + "needle" + std::string(5000, 'b'),
       "第 1 行：" + std::string(10, 'a') + "【needle】" + std::string(104, 'b') + "…"},
      {"near the end of a long line, the room goes before it",
       "x\n" + std::string(5000, 'a') + "needle" + std::string(3, 'b') + "\n",
       "第 2 行：…" + std::string(111, 'a') + "【needle】bbb"},
  };
  for (const LineCase& c : cases) EXPECT_EQ(TipOf(c.bytes), c.tip) << c.name;
}

TEST_F(RowTipTest, LongTextIsCutInsideTheMarks) {
  const std::string pattern(300, 'p');
  EXPECT_EQ(TipOf("a " + pattern + " b", pattern),
            "第 1 行：…【" + std::string(kTipCharacters, 'p') + "…】…");
}

TEST_F(RowTipTest, CountsLinesAcrossTheWholeFileBeforeTheMatch) {
  // Line ends on both sides of every chunk the count reads.
  const std::string lines = Repeated(std::string(99, 'x') + "\n", 30000);
  EXPECT_EQ(TipOf(lines + "the needle\n"), "第 30001 行：the 【needle】");
}

// The system's narrow code page: the locale's character set on POSIX; on Windows only the run in
// that code page has it.
class SystemCodePage {
 public:
#ifdef _WIN32
  SystemCodePage(const char*, UINT number) : applied_(GetACP() == number) {}
  bool Applied() const { return applied_; }

 private:
  bool applied_;
#else
  SystemCodePage(const char* locale, unsigned) : locale_(locale) {}
  bool Applied() const { return locale_.Applied(); }

 private:
  LocaleScope locale_;
#endif
};

std::string Gbk(const std::string& utf8Text) { return ToCodePage(utf8Text, "GBK").value(); }

TEST_F(RowTipTest, GbkLineIsDecodedWithTheMatchInItsMiddle) {
  const SystemCodePage codePage("zh_CN.GBK", 936);
  if (!codePage.Applied()) GTEST_SKIP() << "the system's code page is not GBK";
  const std::string pattern = Gbk("关键词");
  EXPECT_EQ(TipOf(Gbk("第一行\n前面的文字") + pattern + Gbk("后面的文字\n"), pattern),
            "第 2 行：前面的文字【关键词】后面的文字");
  // The line begins before the bytes read around the match: decoding still starts on a character.
  // 117 characters of room: 59 before the match, 58 after it.
  const std::string unit = Gbk("中文 ");
  EXPECT_EQ(TipOf(Repeated(unit, 10001) + pattern + Repeated(unit, 100), pattern),
            "第 1 行：…文 " + Repeated("中文 ", 19) + "【关键词】" + Repeated("中文 ", 19) + "中…");
}

TEST_F(RowTipTest, Utf8FormsBeyondUnicodeShowADotForEachByteAndHideNothingAfterThem) {
  const SystemCodePage codePage("C.UTF-8", 65001);
  if (!codePage.Applied()) GTEST_SKIP() << "the system's code page is not UTF-8";
  // The old four- and five-byte forms of U+110000 and of a 31-bit number.
  const std::string beyond = "\xF4\x90\x80\x80";
  const std::string farBeyond = "\xFB\x8B\x97\x8F\x8F";
  EXPECT_EQ(TipOf("a" + beyond + "b " + farBeyond + "c needle" + farBeyond + "d"),
            "第 1 行：a····b ·····c 【needle】·····d");
  EXPECT_EQ(TipOf("x" + farBeyond + "y", farBeyond + "y"), "第 1 行：x【·····y】");
}

TEST_F(RowTipTest, BinaryFileShowsTheByteOffset) {
  EXPECT_EQ(TipOf(std::string("\0\x01\x02"
                              "abc needle\x7F\n",
                              15)),
            "偏移 7 字节：···abc 【needle】·");
}

TEST_F(RowTipTest, MatchAtThreeGibibytesOfASparseFileShowsTheByteOffsetAtOnce) {
  constexpr uint64_t kGiB = uint64_t{1} << 30;
  WriteSparseFile(tree.PathOf("file"), 4 * kGiB, 3 * kGiB, "line with needle\nnext");
  const auto start = std::chrono::steady_clock::now();
  const std::optional<std::string> tip = RowTipText(Path(), 3 * kGiB + 10, "needle", kGoOn);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // The zeros before it, up to the read's start, belong to its line.
  EXPECT_EQ(tip, "偏移 3221225482 字节：…" + Repeated("·", 104) + "line with 【needle】");
}

TEST_F(RowTipTest, FileChangedOrRemovedSinceTheSearchSaysSo) {
  const std::string bytes = "one\ntwo needle\n";
  tree.AddFile("file", bytes);
  const uint64_t offset = bytes.find("needle");
  ASSERT_EQ(RowTipText(Path(), offset, "needle", kGoOn), "第 2 行：two 【needle】");
  const struct {
    const char* name;
    std::string bytes;
  } changes[] = {
      {"other text at the offset", "one\ntwo noodle\n"},
      {"shorter than the match", "one\ntwo nee"},
      {"shorter than the offset", "one"},
      {"empty", ""},
  };
  for (const auto& change : changes) {
    tree.AddFile("file", change.bytes);
    EXPECT_EQ(RowTipText(Path(), offset, "needle", kGoOn), kFileChangedTip) << change.name;
  }
  std::filesystem::remove(tree.PathOf("file"));
  EXPECT_EQ(RowTipText(Path(), offset, "needle", kGoOn), kFileChangedTip);
}

TEST_F(RowTipTest, CancelledReadGivesNoTip) {
  const std::atomic<bool> cancelled = true;
  tree.AddFile("file", "x\nneedle");
  EXPECT_EQ(RowTipText(Path(), 2, "needle", cancelled), std::nullopt);
  WriteSparseFile(tree.PathOf("far"), 200 << 20, 100 << 20, "needle");
  EXPECT_EQ(RowTipText(tree.PathOf("far").string(), 100 << 20, "needle", cancelled), std::nullopt);
}

}  // namespace
