#include "engine/file_matcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/displayed_path.h"
#include "engine/search_state.h"
#include "platform/path_separator.h"
#include "tests/engine/file_matcher_fixture.h"

namespace {

TEST_F(FileMatcherTest, ListsFileOnlyWhenItsBytesContainThePattern) {
  const std::string pattern = "needle";
  struct Case {
    const char* name;
    std::string bytes;
    int32_t blockSizeIndex;
    bool listed;
  };
  const Case cases[] = {
      {"found.txt", "hay needle hay", kBlock256K, true},
      {"absent.txt", "hay hay hay", kBlock256K, false},
      {"case.txt", "NEEDLE", kBlock256K, false},
      {"empty.txt", "", kBlock256K, false},
      {"at-end.txt", std::string(5000, 'h') + "needle", kBlock1K, true},
      {"straddles.txt", std::string(1021, 'h') + "needle" + std::string(100, 'h'), kBlock1K, true},
      {"straddles-twice.txt", std::string(2045, 'h') + "needle", kBlock1K, true},
      {"near-miss.txt", std::string(1021, 'h') + "needl" + std::string(100, 'x'), kBlock1K, false},
      {"utf16.txt", std::string("n\0e\0e\0d\0l\0e\0", 12), kBlock256K, false},
  };
  for (const Case& c : cases) {
    ResetFakeWindow();
    tree.AddFile(c.name, c.bytes);
    const std::vector<std::string> rows = SearchOne(c.name, pattern, c.blockSizeIndex);
    EXPECT_EQ(rows, c.listed ? std::vector<std::string>{c.name} : std::vector<std::string>{})
        << c.name;
  }
}

TEST_F(FileMatcherTest, FindsPatternLongerThanTheBlock) {
  const std::string pattern = std::string(1500, 'p') + "!";
  tree.AddFile("long.bin", "head " + pattern + " tail");
  EXPECT_EQ(SearchOne("long.bin", pattern, kBlock1K), std::vector<std::string>{"long.bin"});
}

TEST_F(FileMatcherTest, StopsReadingInTheBlockWhereThePatternEnds) {
  tree.AddFile("blocks.bin",
               std::string(1024, 'a') + "needle" + std::string(1018, 'b') + std::string(1024, 'c'));
  SearchOne("blocks.bin", "needle", kBlock1K);
  const ByteBuffer& buffer = *searchState.slotBuffers[0];
  const std::string lastBlockRead(buffer.begin() + 5, buffer.begin() + 5 + 1024);
  EXPECT_EQ(lastBlockRead, "needle" + std::string(1018, 'b'));
}

TEST_F(FileMatcherTest, OpensBareNameInsideFolderAndPathAsItReads) {
  tree.AddFile("inside.txt", "needle");
  TempTree elsewhere;
  elsewhere.AddFile("sub/outside.txt", "needle");
  const std::string outsidePath = elsewhere.PathOf("sub/outside.txt").string();

  EXPECT_EQ(SearchOne("inside.txt", "needle", kBlock256K), std::vector<std::string>{"inside.txt"});
  ResetFakeWindow();
  EXPECT_EQ(SearchOne(outsidePath, "needle", kBlock256K), std::vector<std::string>{outsidePath});
}

TEST(DisplayedPathTest, RemovesOnlyTheLeadingFolderIgnoringLetterCase) {
  const std::string s(1, kPathSeparator);
  struct Case {
    std::string path;
    std::string folder;
    std::string shown;
  };
  const Case cases[] = {
      {"a.txt", "/data" + s, "a.txt"},
      {s + "data" + s + "sub" + s + "a.txt", s + "data" + s, "sub" + s + "a.txt"},
      {s + "DATA" + s + "sub" + s + "a.txt", s + "data" + s, "sub" + s + "a.txt"},
      {s + "data" + s + "data" + s + "a.txt", s + "data" + s, "data" + s + "a.txt"},
      {s + "other" + s + "data" + s + "a.txt", s + "data" + s,
       s + "other" + s + "data" + s + "a.txt"},
      {s + "data" + s + "a.txt", "", s + "data" + s + "a.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayedPath(c.path, c.folder), c.shown) << c.path;
}

TEST_F(FileMatcherTest, WorkerThreadAppendsRowAndReportsOnce) {
  tree.AddFiles({{"one.txt", "a needle"}, {"two.txt", "needle b"}});
  Prepare("needle", 1);
  searchState.slotPaths = {"one.txt", "two.txt"};
  StartSlotWorker(1);
  StartSlotWorker(2);
  while (searchState.finishedCount < 2) WaitForWorkerReport(10);

  const std::vector<ResultRow> rows = ResultRows();
  ASSERT_EQ(rows.size(), 2u);
  for (const ResultRow& row : rows) EXPECT_NE(row.appendedBy, std::this_thread::get_id());
  std::vector<std::string> captions = ResultCaptions();
  std::sort(captions.begin(), captions.end());
  EXPECT_EQ(captions, (std::vector<std::string>{"one.txt", "two.txt"}));
  EXPECT_EQ(searchState.finishedCount, 2);
  AwaitReturningWorkers();
}

}  // namespace
