// The search text's bytes where the test runs in the plain C locale, whose users type UTF-8.
#include <gtest/gtest.h>

#include "engine/search_state.h"
#include "tests/engine/search_fixture.h"

namespace {

using PrepareSearchTest = SearchFixture;

TEST_F(PrepareSearchTest, TurnsSearchTextIntoItsBytes) {
  Prepare("中文 text");
  EXPECT_EQ(searchState.patternBytes, "中文 text");
  Prepare("");
  EXPECT_EQ(searchState.patternBytes, "");
}

}  // namespace
