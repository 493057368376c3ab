#include "engine/path_deque.h"

#include <string>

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

TEST(PathDeque, KeepsItsOwnCopyOfPushedText) {
  PathDeque deque;
  std::string text = "folder";
  deque.Push(text);
  text += "/changed";

  EXPECT_EQ(deque.PopFirst(), "folder");
}

TEST(PathDeque, CopyIsIndependentOfItsSource) {
  PathDeque source;
  source.Push("A");
  source.Push("");
  source.Push("C");

  PathDeque copy = source.Copy();
  EXPECT_EQ(copy.PopFirst(), "A");
  EXPECT_EQ(copy.PopFirst(), "");
  EXPECT_EQ(copy.PopFirst(), "C");
  EXPECT_EQ(copy.Count(), 0);

  ASSERT_EQ(source.Count(), 3);
  EXPECT_EQ(source.PopFirst(), "A");
  EXPECT_EQ(source.PopFirst(), "");
  EXPECT_EQ(source.PopFirst(), "C");
}

TEST(PathDeque, DestroyRemovesEveryEntry) {
  PathDeque deque;
  deque.Push("A");
  deque.Push("B");
  deque.Destroy();
  EXPECT_EQ(deque.Count(), 0);
  EXPECT_EQ(deque.PopLast(), "");
}
