#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

#include "platform/posix/any_length_path.h"
#include "platform/posix/interrupted_calls.h"
#include "platform/posix/kernel_file_systems.h"
#include "platform/posix/open_errors.h"

namespace {

constexpr intptr_t kNoFile = -1;
constexpr off_t kSequentialHintSize = 1024 * 1024;

// O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer; the type check
// that follows then turns it away. It stays on for reading, so a kernel file that would wait for
// data (/proc/kmsg) fails instead.
intptr_t OpenRegularFile(const std::string& path, OpenOutcome& outcome, int64_t& unreadAllowance,
                         int64_t& sizeAtOpen) {
  unreadAllowance = INT64_MAX;
  outcome = OpenOutcome::Skipped;
  // A worker that was told to give up opens nothing more.
  if (BlockingCallsInterrupted()) return kNoFile;
  const int fd = OpenAnyLengthPath(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    outcome = OutcomeOfOpenError(errno);
    return kNoFile;
  }
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return kNoFile;
  }
  outcome = OpenOutcome::Opened;
  sizeAtOpen = status.st_size;
  if (MayBeOnKernelFileSystem(status.st_dev) && IsOnKernelFileSystem(fd))
    unreadAllowance = kKernelFileReadLimit;
  // A larger read-ahead helps a long read from disk; for a small file it is a wasted call.
  if (status.st_size >= kSequentialHintSize) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return fd;
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path)
    : handle_(OpenRegularFile(path, outcome_, unreadAllowance_, sizeAtOpen_)) {}

ReadOnlyFile::~ReadOnlyFile() {
  if (IsOpen()) close(static_cast<int>(handle_));
}

bool ReadOnlyFile::IsOpen() const { return handle_ != kNoFile; }

// Fills the whole request unless the file ends first, so callers see blocks of the size they ask.
int64_t ReadOnlyFile::Read(char* destination, int64_t size) {
  if (!IsOpen() || size < 0 || readFailed_) return -1;
  size = std::min(size, unreadAllowance_);
  int64_t done = 0;
  while (done < size) {
    if (BlockingCallsInterrupted()) {
      readFailed_ = true;
      break;
    }
    const int64_t wanted = std::min<int64_t>(size - done, SSIZE_MAX);
    const ssize_t got = read(static_cast<int>(handle_), destination + done, wanted);
    if (got > 0) {
      done += got;
      position_ += got;
      // A file read up to the size it had when opened has ended: asking again would only find
      // that out, one system call per small file. Kernel files report a size of 0 and go on.
      if (position_ >= sizeAtOpen_ && sizeAtOpen_ > 0) break;
    } else if (got == 0) {
      break;
    } else if (errno != EINTR || BlockingCallsInterrupted()) {
      readFailed_ = true;
      break;
    }
  }
  unreadAllowance_ -= done;
  // The bytes that arrived before a failure are still the file's: they are searched.
  return readFailed_ && done == 0 ? -1 : done;
}

bool ReadOnlyFile::SeekTo(uint64_t offset) {
  if (!IsOpen() || offset > static_cast<uint64_t>(INT64_MAX) ||
      lseek(static_cast<int>(handle_), static_cast<off_t>(offset), SEEK_SET) == -1)
    return false;
  position_ = static_cast<int64_t>(offset);
  return true;
}
