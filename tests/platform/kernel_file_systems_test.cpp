// The kernel's own file systems: which types count as one, that a walk's listing does not enter
// them, and that reading one of their files ends.
#include "platform/posix/kernel_file_systems.h"

#include <linux/magic.h>
#include <sys/statfs.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_reader.h"
#include "platform/folder_listing.h"
#include "tests/support/list_entries.h"

namespace {

// The name becomes the end of the test's name, so it has to be unique and free of dashes and
// blanks.
struct FileSystemCase {
  const char* name;
  uint32_t magic;
  bool isKernel;
};

class KernelFileSystemTypeTest : public testing::TestWithParam<FileSystemCase> {};

// The type number alone decides, so no such file system needs to be mounted for this test.
TEST_P(KernelFileSystemTypeTest, TellsKernelFileSystemsFromThoseHoldingData) {
  EXPECT_EQ(IsKernelFileSystemType(GetParam().magic), GetParam().isKernel);
}

// tmpfs and nfs are expected to be false although no local disk stands behind them: what matters
// is that they hold people's files.
INSTANTIATE_TEST_SUITE_P(Types, KernelFileSystemTypeTest,
                         testing::Values(FileSystemCase{"proc", PROC_SUPER_MAGIC, true},
                                         FileSystemCase{"sysfs", SYSFS_MAGIC, true},
                                         FileSystemCase{"devpts", DEVPTS_SUPER_MAGIC, true},
                                         FileSystemCase{"debugfs", DEBUGFS_MAGIC, true},
                                         FileSystemCase{"tracefs", TRACEFS_MAGIC, true},
                                         FileSystemCase{"securityfs", SECURITYFS_MAGIC, true},
                                         FileSystemCase{"cgroup", CGROUP_SUPER_MAGIC, true},
                                         FileSystemCase{"cgroup2", CGROUP2_SUPER_MAGIC, true},
                                         FileSystemCase{"pstore", PSTOREFS_MAGIC, true},
                                         FileSystemCase{"bpf", BPF_FS_MAGIC, true},
                                         FileSystemCase{"mqueue", 0x19800202, true},
                                         FileSystemCase{"ext4", EXT4_SUPER_MAGIC, false},
                                         FileSystemCase{"tmpfs", TMPFS_MAGIC, false},
                                         FileSystemCase{"btrfs", BTRFS_SUPER_MAGIC, false},
                                         FileSystemCase{"xfs", XFS_SUPER_MAGIC, false},
                                         FileSystemCase{"nfs", NFS_SUPER_MAGIC, false},
                                         FileSystemCase{"overlay", OVERLAYFS_SUPER_MAGIC, false},
                                         FileSystemCase{"fuse", 0x65735546, false},
                                         FileSystemCase{"vfat", MSDOS_SUPER_MAGIC, false}),
                         [](const testing::TestParamInfo<FileSystemCase>& info) {
                           return info.param.name;
                         });

// Gives false also where statfs fails, as for a folder that does not exist. The type of f_type
// differs between architectures, so it is cut to 32 unsigned bits before the comparison; a
// sign-extended value would otherwise not match.
bool MountedAs(const char* folder, uint32_t magic) {
  struct statfs fileSystem;
  return statfs(folder, &fileSystem) == 0 && static_cast<uint32_t>(fileSystem.f_type) == magic;
}

TEST(KernelFileSystems, ListingOfSubfoldersLeavesKernelMountsOut) {
  // If the root itself were of the proc type, /proc would not stand out from it as another file
  // system, so that case is skipped as well.
  if (!MountedAs("/proc", PROC_SUPER_MAGIC) || MountedAs("/", PROC_SUPER_MAGIC))
    GTEST_SKIP() << "/proc is not a mount of the proc file system here";
  FindState state;
  // The names are copied out of the search, so the state can be closed before anything is checked.
  const std::vector<std::string> folders = ListAll(state, "/*.*", EntryFilter::Folders);
  CloseFindState(state);

  // Names are counted and not just looked for, so that "etc" below fails both when it is missing
  // and when it is listed twice.
  EXPECT_EQ(std::count(folders.begin(), folders.end(), "proc"), 0);
  // Without sysfs mounted there, /sys is an ordinary folder or absent, and the listing may well
  // give it.
  if (MountedAs("/sys", SYSFS_MAGIC)) {
    EXPECT_EQ(std::count(folders.begin(), folders.end(), "sys"), 0);
  }
  // Folders of the root's own file system stay.
  EXPECT_EQ(std::count(folders.begin(), folders.end(), "etc"), 1);
}

TEST(KernelFileSystems, ReadingAnEndlessKernelFileStopsAtTheBound) {
  // Every page of the address space as 8 bytes: hundreds of gigabytes, where the kernel allows.
  ReadOnlyFile pagemap("/proc/self/pagemap");
  if (!pagemap.IsOpen()) GTEST_SKIP() << "no /proc/self/pagemap here";
  // With 47 bits of addresses in pages of 4 KiB there are 2^35 entries of 8 bytes, 256 GiB in all,
  // so reading on to the real end would take far too long for a test.
  std::vector<char> block(1024 * 1024);
  int64_t total = 0;
  // Ends at the first Read that gives 0 or less. A failed read ends it too, and then the total
  // falls short of the limit.
  for (int64_t got; (got = pagemap.Read(block.data(), static_cast<int64_t>(block.size()))) > 0;)
    total += got;
  // The total has to match exactly, so the last block may not run past the limit even where the
  // limit is no multiple of the 1 MiB block.
  EXPECT_EQ(total, kKernelFileReadLimit);
}

}  // namespace
