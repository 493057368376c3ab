// The scope in which a thread lists and reads without a 32-bit program's redirection holds on its
// own thread only, until the outermost one ends.
#include "platform/file_system_redirection.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(NativeFileSystemScope, HoldsOnItsOwnThreadUntilTheOutermostScopeEnds) {
  EXPECT_FALSE(NativeFileSystemScope::Active());
  {
    const NativeFileSystemScope outer;
    EXPECT_TRUE(NativeFileSystemScope::Active());
    bool activeElsewhere = true;
    std::thread([&] { activeElsewhere = NativeFileSystemScope::Active(); }).join();
    EXPECT_FALSE(activeElsewhere);
    {
      const NativeFileSystemScope inner;
      EXPECT_TRUE(NativeFileSystemScope::Active());
    }
    EXPECT_TRUE(NativeFileSystemScope::Active());
  }
  EXPECT_FALSE(NativeFileSystemScope::Active());
}

}  // namespace
