#pragma once

// Kernel file systems (proc, sysfs, debugfs, cgroup and the like) describe the running system
// instead of storing data: their files can be endless (/proc/<pid>/pagemap yields hundreds of
// gigabytes of zeros), block, or act when read. A walk of subfolders does not enter them, and a
// file on one is read only up to kKernelFileReadLimit, so that even a search chosen inside one
// ends.

#include <cstdint>

#include <sys/types.h>

inline constexpr int64_t kKernelFileReadLimit = 8 * 1024 * 1024;

// Whether `fileSystemMagic` (statfs's f_type) names a kernel file system.
bool IsKernelFileSystemType(uint32_t fileSystemMagic);

// Whether the open file or folder `fd` lies on a kernel file system.
bool IsOnKernelFileSystem(int fd);

// Whether a file on device `device` may lie on a kernel file system. Those all have an anonymous
// device (major number 0), so every other file is cleared without a further call.
bool MayBeOnKernelFileSystem(dev_t device);
