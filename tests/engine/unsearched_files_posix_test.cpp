// Files and folders a search could not search on POSIX: those the user may not read (run as an
// ordinary user, as root reads everything), and files whose reads fail part-way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/commands.h"
#include "engine/search_state.h"
#include "tests/engine/search_fixture.h"
#include "tests/support/fake_window.h"
#include "tests/support/stall_fs_mount.h"

namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

class UnsearchedPosixTest : public SearchFixture {
 protected:
  void Search(bool includeSubfolders, int32_t threadCountIndex = 4, int32_t blockSizeIndex = 0) {
    fakeWindow.searchText = "needle";
    fakeWindow.includeSubfolders = includeSubfolders;
    fakeWindow.threadCountIndex = threadCountIndex;
    fakeWindow.blockSizeIndex = blockSizeIndex;
    OnStartClick();
  }
};

TEST_F(UnsearchedPosixTest, UnreadableFileAndFolderAreNamedAndTheReadableOnesListed) {
  tree.AddFiles({{"a.txt", "needle"},
                 {"secret.txt", "needle"},
                 {"locked/c.txt", "needle"},
                 {"open/d.txt", "needle"}});
  chmod(tree.PathOf("secret.txt").c_str(), 0);
  chmod(tree.PathOf("locked").c_str(), 0);
  if (access(tree.PathOf("secret.txt").c_str(), R_OK) == 0)
    GTEST_SKIP() << "this user reads every file (run as an ordinary user)";

  Search(true);

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAre("a.txt", "open/d.txt"));
  EXPECT_EQ(fakeWindow.unsearchedCount, 2);
  EXPECT_THAT(fakeWindow.unsearchedTip,
              ::testing::StartsWith("有 2 个文件或文件夹未能搜索：拒绝访问 2 个\n"));
  EXPECT_THAT(fakeWindow.unsearchedTip, HasSubstr("\nsecret.txt（拒绝访问）"));
  EXPECT_THAT(fakeWindow.unsearchedTip, HasSubstr("\nlocked/（文件夹，拒绝访问）"));
  EXPECT_THAT(fakeWindow.statusText[0], ::testing::EndsWith("找到文件总数2"));

  chmod(tree.PathOf("locked").c_str(), 0755);
}

// The chosen folder itself, unreadable: named in full, as it has no path below itself.
TEST_F(UnsearchedPosixTest, UnreadableChosenFolderIsNamedInFull) {
  tree.AddFiles({{"a.txt", "needle"}});
  chmod(tree.Root().c_str(), 0);
  if (access(tree.Root().c_str(), R_OK) == 0) {
    chmod(tree.Root().c_str(), 0755);
    GTEST_SKIP() << "this user lists every folder (run as an ordinary user)";
  }
  for (const bool includeSubfolders : {false, true}) {
    Search(includeSubfolders);
    EXPECT_THAT(ResultCaptions(), ::testing::IsEmpty());
    EXPECT_EQ(fakeWindow.unsearchedCount, 1);
    EXPECT_THAT(fakeWindow.unsearchedTip, HasSubstr("\n" + tree.Folder() + "（文件夹，拒绝访问）"));
  }
  chmod(tree.Root().c_str(), 0755);
}

struct FailingReadCase {
  const char* name;
  int32_t threadCountIndex;
  int32_t blockSizeIndex;
};
void PrintTo(const FailingReadCase& c, std::ostream* os) { *os << c.name; }

class FailingReadTest : public UnsearchedPosixTest,
                        public ::testing::WithParamInterface<FailingReadCase> {
 protected:
  void SetUp() override {
    if (const std::string why = StallFsMount::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    UnsearchedPosixTest::SetUp();
  }
  void TearDown() override {
    UnsearchedPosixTest::TearDown();
    mount.reset();
  }
  std::unique_ptr<StallFsMount> mount;
};

// The bytes that arrived before the failure are searched: a match there is a row like any other.
// A file that the file system fails to open at all is named too.
TEST_P(FailingReadTest, AMatchBeforeTheFailureIsListedAndOneAfterIsNamedAsReadFailed) {
  mount = std::make_unique<StallFsMount>(std::vector<std::string>{
      "after.txt=fail:1M:300K:+400000=needle", "before.txt=fail:1M:300K:+299000=needle",
      "broken.txt=failopen:a needle", "whole.txt=text:a needle"});
  searchState.searchFolder = mount->Folder();
  Search(false, GetParam().threadCountIndex, GetParam().blockSizeIndex);

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAre("before.txt", "whole.txt"));
  EXPECT_EQ(fakeWindow.unsearchedCount, 2);
  EXPECT_EQ(fakeWindow.unsearchedTip,
            "有 2 个文件或文件夹未能搜索：无法打开 1 个，读取失败 1 个\nafter.txt（读取失败）\n"
            "broken.txt（无法打开）");
}

INSTANTIATE_TEST_SUITE_P(Blocks, FailingReadTest,
                         ::testing::Values(FailingReadCase{"OneKilobyteOneAtATime", 0, 5},
                                           FailingReadCase{"QuarterMegabyteTwentyAtOnce", 4, 0},
                                           FailingReadCase{"TenMegabytesFiveAtOnce", 2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
