// Entries that only POSIX systems have: FIFOs, devices in the file tree, read permission bits.
#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_tree.h"

namespace fs = std::filesystem;

namespace {

// Whether `path` opened (or gave bytes), or nothing when opening blocked: it runs on another
// thread so that a blocking FIFO fails the test instead of hanging it.
std::optional<bool> OpensWithinSeconds(const fs::path& path) {
  auto attempt = std::async(std::launch::async, [&] {
    ReadOnlyFile file(path.string());
    char block[16];
    return file.IsOpen() || file.Read(block, sizeof block) != -1;
  });
  if (attempt.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return attempt.get();
  // A writer lets the blocked open return, so the thread can end.
  close(open(path.c_str(), O_WRONLY | O_NONBLOCK));
  attempt.wait();
  return std::nullopt;
}

struct UnopenableCase {
  const char* name;
  void (*make)(TempTree& tree, const fs::path& path);
  // What the user hears of it: only a file that was there to search is reported.
  OpenOutcome outcome = OpenOutcome::Skipped;
};

void PrintTo(const UnopenableCase& entry, std::ostream* out) { *out << entry.name; }

class UnopenableTest : public testing::TestWithParam<UnopenableCase> {};

TEST_P(UnopenableTest, DoesNotOpenAndReadFails) {
  TempTree tree;
  const fs::path path = tree.PathOf("entry");
  GetParam().make(tree, path);
  ASSERT_EQ(OpensWithinSeconds(path), std::optional<bool>(false));
  EXPECT_EQ(ReadOnlyFile(path.string()).Outcome(), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, UnopenableTest,
    testing::Values(UnopenableCase{"Missing", [](TempTree&, const fs::path&) {}, OpenOutcome::Gone},
                    UnopenableCase{
                        "Folder", [](TempTree& tree, const fs::path&) { tree.AddFolder("entry"); }},
                    UnopenableCase{"Fifo",
                                   [](TempTree&, const fs::path& path) {
                                     ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                                   }},
                    UnopenableCase{"LinkToFifo",
                                   [](TempTree& tree, const fs::path& path) {
                                     ASSERT_EQ(mkfifo(tree.PathOf("pipe").c_str(), 0600), 0);
                                     fs::create_symlink("pipe", path);
                                   }},
                    UnopenableCase{"Device",
                                   [](TempTree&, const fs::path& path) {
                                     fs::create_symlink("/dev/zero", path);
                                   }}),
    [](const testing::TestParamInfo<UnopenableCase>& info) { return info.param.name; });

TEST(ReadOnlyFile, UnreadableFileDoesNotOpen) {
  TempTree tree;
  tree.AddFile("secret", "bytes");
  fs::permissions(tree.PathOf("secret"), fs::perms::none);
  if (access(tree.PathOf("secret").c_str(), R_OK) == 0)
    GTEST_SKIP() << "this user reads files without read permission";
  ReadOnlyFile file(tree.PathOf("secret").string());
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Outcome(), OpenOutcome::Denied);
}

}  // namespace
