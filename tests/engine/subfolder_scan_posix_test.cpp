// Trees that only POSIX systems make: symbolic links to folders, paths of up to 4096 bytes, and
// kernel file systems mounted inside the tree.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/subfolder_scan_fixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::UnorderedElementsAreArray;

bool WriteText(const char* path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  return static_cast<bool>(file.flush());
}

// Mounts made afterwards are seen by this process alone. An ordinary user gets such a namespace
// inside a user namespace of its own, where it may mount as root does.
bool EnterPrivateMountNamespace() {
  if (unshare(CLONE_NEWNS) != 0) {
    const uid_t user = getuid();
    const gid_t group = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteText("/proc/self/setgroups", "deny") ||
        !WriteText("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(group) + " 1")) {
      return false;
    }
  }
  // Without this a mount could spread back to the rest of the system.
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Runs `body` in a child process with a mount namespace of its own and returns what it gave, or
// nothing when this system grants no such namespace or `body` could not set up its mounts.
std::optional<std::string> InPrivateMountNamespace(
    const std::function<std::optional<std::string>()>& body) {
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::optional<std::string> output;
    if (EnterPrivateMountNamespace()) output = body();
    if (!output) _exit(1);
    const bool written =
        write(channel[1], output->data(), output->size()) == static_cast<ssize_t>(output->size());
    _exit(written ? 0 : 2);
  }
  close(channel[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, got);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const bool refused = WIFEXITED(status) && WEXITSTATUS(status) == 1;
  if (!ended && !refused) ADD_FAILURE() << "the child process ended with status " << status;
  return ended ? std::optional<std::string>(output) : std::nullopt;
}

TEST_F(SubfolderScanTest, DoesNotFollowLinksToFolders) {
  tree.AddFiles({{"a.txt", kNeedle}, {"sub/b.txt", kNeedle}});
  fs::create_directory_symlink(tree.Root(), tree.PathOf("sub/loop"));
  fs::create_directory_symlink(tree.PathOf("sub"), tree.PathOf("alias"));

  Scan(kTwentySlots);

  EXPECT_THAT(ResultCaptions(), UnorderedElementsAreArray(Natives({"a.txt", "sub/b.txt"})));
}

TEST_F(SubfolderScanTest, CompletesATreeThousandsOfFoldersDeep) {
  // Nearly as deep as a full path may get (4096 bytes): each level adds "d" and a separator.
  const size_t depth = (4096 - 64 - tree.Folder().size()) / 2;
  ASSERT_GE(depth, 1000u);
  std::string chain;
  fs::path folder = tree.Root();
  std::string middleChain;
  for (size_t level = 1; level <= depth; ++level) {
    chain += "d/";
    folder /= "d";
    fs::create_directory(folder);
    if (level == depth / 2) middleChain = chain;
  }
  tree.AddFile(middleChain + "f", kNeedle);
  tree.AddFile(chain + "f", kNeedle);
  // Removed from the bottom up: removing the whole tree at once holds a listing per level open.
  struct ChainRemover {
    fs::path bottom, root;
    ~ChainRemover() {
      std::error_code ignored;
      for (fs::path at = bottom; at != root; at = at.parent_path()) fs::remove_all(at, ignored);
    }
  } remover{folder, tree.Root()};

  Scan(kTwentySlots);

  EXPECT_THAT(ResultCaptions(),
              UnorderedElementsAreArray(Natives({chain + "f", middleChain + "f"})));
  EXPECT_EQ(LastExaminedCountShown(), "2");
}

TEST_F(SubfolderScanTest, DoesNotEnterAKernelFileSystemMountedInsideTheTree) {
  // Every /proc/<pid>/status holds "Name:", so entering the mount would list many files.
  const std::string text = "Name:";
  tree.AddFiles({{"a.txt", text}, {"mnt/b.txt", text}});
  tree.AddFolder("mnt/proc");

  const std::optional<std::string> captions = InPrivateMountNamespace([&] {
    std::optional<std::string> joined;
    if (mount("/proc", tree.PathOf("mnt/proc").c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
      return joined;
    Prepare(text, kTwentySlots);
    RunSubfolderScan();
    joined.emplace();
    for (const std::string& caption : ResultCaptions()) *joined += caption + '\n';
    return joined;
  });
  if (!captions) GTEST_SKIP() << "this system lets the test mount nothing of its own";

  EXPECT_THAT(*captions, ::testing::AnyOf("a.txt\nmnt/b.txt\n", "mnt/b.txt\na.txt\n"));
}

}  // namespace
