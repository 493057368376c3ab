#include "platform/posix/kernel_file_systems.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <array>

namespace {

// f_type of each kernel file system. devtmpfs reports tmpfs's number and so is not told apart; it
// holds device files, which are never read, so walking it costs little.
constexpr std::array<uint32_t, 17> kKernelFileSystemMagics = {
    PROC_SUPER_MAGIC, SYSFS_MAGIC,        DEVPTS_SUPER_MAGIC,  DEBUGFS_MAGIC,  TRACEFS_MAGIC,
    SECURITYFS_MAGIC, CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, PSTOREFS_MAGIC, BPF_FS_MAGIC,
    BINFMTFS_MAGIC,   SELINUX_MAGIC,      EFIVARFS_MAGIC,      SMACK_MAGIC,
    0x62656570,  // configfs
    0x65735543,  // fusectl
    0x19800202,  // mqueue
};

}  // namespace

bool IsKernelFileSystemType(uint32_t fileSystemMagic) {
  return std::find(kKernelFileSystemMagics.begin(), kKernelFileSystemMagics.end(),
                   fileSystemMagic) != kKernelFileSystemMagics.end();
}

bool IsOnKernelFileSystem(int fd) {
  struct statfs fileSystem;
  return fstatfs(fd, &fileSystem) == 0 &&
         IsKernelFileSystemType(static_cast<uint32_t>(fileSystem.f_type));
}

bool MayBeOnKernelFileSystem(dev_t device) { return major(device) == 0; }
