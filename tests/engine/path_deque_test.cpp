#include "engine/path_deque.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

TEST(PathDeque, PopsFromEitherEnd) {
  PathDeque deque;
  deque.Push("A");
  deque.Push("B");
  deque.Push("C");
  ASSERT_EQ(deque.Count(), 3);

  EXPECT_EQ(deque.PopLast(), "C");
  EXPECT_EQ(deque.PopFirst(), "A");
  EXPECT_EQ(deque.PopLast(), "B");
  EXPECT_EQ(deque.Count(), 0);
}

TEST(PathDeque, PopsOnEmptyDequeGiveEmptyTextAndChangeNothing) {
  PathDeque deque;
  EXPECT_EQ(deque.PopLast(), "");
  EXPECT_EQ(deque.PopFirst(), "");
  EXPECT_EQ(deque.Count(), 0);

  deque.Push("A");
  EXPECT_EQ(deque.PopFirst(), "A");
  EXPECT_EQ(deque.PopLast(), "");
  EXPECT_EQ(deque.Count(), 0);
}

TEST(PathDeque, EmptyTextIsAnEntry) {
  PathDeque deque;
  deque.Push("A");
  deque.Push("");
  EXPECT_EQ(deque.Count(), 2);

  EXPECT_EQ(deque.PopLast(), "");
  EXPECT_EQ(deque.Count(), 1);
  EXPECT_EQ(deque.PopLast(), "A");
}

// The walk's use: pop the last folder, push each subfolder as a text built on the spot and gone
// once pushed. The entries outlive those texts and come out depth first, the last pushed first.
TEST(PathDeque, UsedAsTheWalksStackGivesFoldersDepthFirst) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> subfolders = {
      {"r", {"a", "b"}}, {"r/b", {"c"}}, {"r/a", {"d", "e"}}};
  PathDeque pending;
  pending.Push("r");
  std::vector<std::string> listed;
  while (pending.Count() > 0) {
    const std::string folder = pending.PopLast();
    listed.push_back(folder);
    for (const auto& [parent, names] : subfolders) {
      if (parent != folder) continue;
      for (const std::string& name : names) pending.Push(folder + "/" + name);
    }
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"r", "r/b", "r/b/c", "r/a", "r/a/e", "r/a/d"}));
}

// Thousands of entries, as a wide folder gives, taken from both ends in turn keep their order.
TEST(PathDeque, KeepsTheOrderOfThousandsOfEntriesTakenFromBothEnds) {
  constexpr int kEntries = 5000;
  PathDeque deque;
  for (int i = 0; i < kEntries; ++i) deque.Push(std::to_string(i));
  ASSERT_EQ(deque.Count(), kEntries);

  for (int taken = 0; taken < kEntries / 2; ++taken) {
    ASSERT_EQ(deque.PopFirst(), std::to_string(taken));
    ASSERT_EQ(deque.PopLast(), std::to_string(kEntries - 1 - taken));
    ASSERT_EQ(deque.Count(), kEntries - 2 * (taken + 1));
  }
}

TEST(PathDeque, DestroyRemovesEveryEntry) {
  PathDeque deque;
  deque.Push("A");
  deque.Push("B");
  deque.Destroy();
  EXPECT_EQ(deque.Count(), 0);
  EXPECT_EQ(deque.PopLast(), "");
}
