// Reading row tips off the window's thread: one row at a time, the last one asked for.

#include "ui/row_tip_reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/search_state.h"
#include "tests/support/fake_window.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_tree.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(10);

class RowTipReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetFakeWindow();
    InitSearchState();
    // Rows of a search of this folder for "needle"; a folder chosen since changes nothing.
    searchState.scannedFolder = tree.Folder();
    searchState.searchFolder = "elsewhere";
    searchState.patternBytes = "needle";
    tree.AddFiles({{"a.txt", "a needle"}, {"b.txt", "x\nb needle"}});
    AppendResult("a.txt", 2);
    AppendResult("b.txt", 4);
  }

  // What the reader gives after waiting for it (at most kPatience); nothing when no tip came.
  std::optional<RowTip> TakeWhenArrived() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::optional<RowTip> tip = reader->Take()) return tip;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }

  TempTree tree;
  std::atomic<int> arrivals = 0;
  std::unique_ptr<RowTipReader> reader =
      std::make_unique<RowTipReader>([this] { arrivals.fetch_add(1); });
};

TEST_F(RowTipReaderTest, TipOfTheRowArrivesOnce) {
  reader->Read(1);
  const std::optional<RowTip> tip = TakeWhenArrived();
  ASSERT_TRUE(tip.has_value());
  EXPECT_EQ(tip->row, 1);
  EXPECT_EQ(tip->text, "第 2 行：b 【needle】");
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(reader->Take(), std::nullopt);
}

TEST_F(RowTipReaderTest, OnlyTheRowAskedForLastGetsItsTip) {
  reader->Read(0);
  reader->Read(1);
  const std::optional<RowTip> tip = TakeWhenArrived();
  ASSERT_TRUE(tip.has_value());
  EXPECT_EQ(tip->row, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(reader->Take(), std::nullopt);
}

TEST_F(RowTipReaderTest, CancelledOrMissingRowGetsNoTip) {
  // A read long enough to be cancelled midway: 64 MiB of text to count lines in.
  WriteSparseFile(tree.PathOf("large.txt"), 64 << 20, 0, std::string(4096, 'x'));
  AppendResult("large.txt", 64 << 20);
  reader->Read(2);
  reader->Cancel();
  reader->Read(7);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(reader->Take(), std::nullopt);
  EXPECT_EQ(arrivals, 0);
}

TEST_F(RowTipReaderTest, NothingArrivesOnceTheReaderIsGone) {
  std::atomic<bool> gone = false;
  std::atomic<int> lateArrivals = 0;
  reader = std::make_unique<RowTipReader>([&] {
    if (gone) lateArrivals.fetch_add(1);
  });
  reader->Read(0);
  reader.reset();
  gone = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(lateArrivals, 0);
}

}  // namespace
