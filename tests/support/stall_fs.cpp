// velquist_stall_fs MOUNTPOINT ENTRY...
// A FUSE file system whose reads and listings hang or crawl, for tests that show that no file can
// hold a search. The entries are described in stall_fs_entries.h, the control file in
// stall_fs_control.h. It serves in the foreground until it is unmounted, its connection is
// aborted, or it gets SIGINT, SIGTERM or SIGHUP.
#define FUSE_USE_VERSION 312
#include <fuse.h>
#include <fuse_lowlevel.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/stall_fs_control.h"
#include "tests/support/stall_fs_entries.h"
#include "tests/support/stall_fs_gate.h"

namespace {

// A blocked request holds a thread of the loop, and the test must still reach the control file
// while many are blocked: far more threads than libfuse's default of 10.
constexpr unsigned kMaxThreads = 1000;
constexpr unsigned kIdleThreads = 16;

struct StallFs {
  explicit StallFs(const std::vector<std::string>& entries) : tree(entries) {}

  StallTree tree;
  StallGate gate;
  const time_t startTime = time(nullptr);
  // The control file's report as it was when each handle opened it, so that a reader reading in
  // pieces sees one consistent text.
  std::mutex reportsMutex;
  std::map<uint64_t, std::string> reports;
  uint64_t nextReportHandle = 1;
};

StallFs& Fs() { return *static_cast<StallFs*>(fuse_get_context()->private_data); }

bool IsControlFile(const char* path) {
  return path[0] == '/' && std::strcmp(path + 1, kControlFileName) == 0;
}

// Called by the thread serving the request, which FUSE's context names.
WaitEnd ReasonToGiveUp(bool honoursInterrupts) {
  if (fuse_session_exited(fuse_get_session(fuse_get_context()->fuse))) return WaitEnd::Ended;
  if (honoursInterrupts && fuse_interrupted()) return WaitEnd::Interrupted;
  return WaitEnd::Released;
}

// Waits as `node` stalls a request for `size` bytes; 0 when it may be answered, or the error.
int StallRequest(StallNode& node, size_t size) {
  const auto giveUp = [&node] { return ReasonToGiveUp(node.honoursInterrupts); };
  WaitEnd end = WaitEnd::Released;
  ++node.active;
  if (node.stall == Stall::Hang || node.stall == Stall::HangListing) {
    end = Fs().gate.WaitForRelease(giveUp);
  } else if (node.stall == Stall::Crawl) {
    const auto nanoseconds = static_cast<double>(size) * 1e9 / node.bytesPerSecond;
    end = Fs().gate.Throttle(std::chrono::nanoseconds(static_cast<int64_t>(nanoseconds)), giveUp);
  }
  --node.active;
  switch (end) {
    case WaitEnd::Released: return 0;
    case WaitEnd::Interrupted: return -EINTR;
    case WaitEnd::Ended: break;
  }
  return -EIO;
}

int GetAttributes(const char* path, struct stat* status, fuse_file_info*) {
  *status = {};
  status->st_mtime = status->st_ctime = status->st_atime = Fs().startTime;
  status->st_nlink = 1;
  if (IsControlFile(path)) {
    status->st_mode = S_IFREG | 0666;
    return 0;
  }
  const StallNode* node = Fs().tree.Find(path);
  if (node == nullptr) return -ENOENT;
  if (node->isFolder) {
    status->st_mode = S_IFDIR | 0555;
    status->st_nlink = 2;
  } else {
    status->st_mode = S_IFREG | 0444;
    status->st_size = static_cast<off_t>(node->size);
  }
  return 0;
}

// Reads of the control file and of stalled files bypass the page cache: each must reach the file
// system (a report is made afresh, a second reader stalls too), and a cached file is read through
// read-ahead, which no signal interrupts.
int Open(const char* path, fuse_file_info* file) {
  if (IsControlFile(path)) {
    file->direct_io = 1;
    if ((file->flags & O_ACCMODE) == O_WRONLY) return 0;
    StallFs& fs = Fs();
    const std::string report = ControlReport(fs.tree, fs.gate);
    std::lock_guard<std::mutex> hold(fs.reportsMutex);
    file->fh = fs.nextReportHandle++;
    fs.reports.emplace(file->fh, report);
    return 0;
  }
  const StallNode* node = Fs().tree.Find(path);
  if (node == nullptr) return -ENOENT;
  if (node->isFolder) return -EISDIR;
  if ((file->flags & O_ACCMODE) != O_RDONLY) return -EACCES;
  if (node->stall == Stall::FailOpen) return -EIO;
  file->direct_io = node->stall != Stall::None;
  return 0;
}

int ReadReport(char* destination, size_t size, off_t offset, const fuse_file_info* file) {
  StallFs& fs = Fs();
  std::lock_guard<std::mutex> hold(fs.reportsMutex);
  const auto it = fs.reports.find(file->fh);
  if (it == fs.reports.end()) return -EBADF;
  const std::string& report = it->second;
  if (static_cast<size_t>(offset) >= report.size()) return 0;
  const size_t count = std::min(size, report.size() - static_cast<size_t>(offset));
  std::memcpy(destination, report.data() + offset, count);
  return static_cast<int>(count);
}

int Read(const char* path, char* destination, size_t size, off_t offset, fuse_file_info* file) {
  if (IsControlFile(path)) return ReadReport(destination, size, offset, file);
  StallNode* node = Fs().tree.Find(path);
  if (node == nullptr) return -ENOENT;
  if (node->stall != Stall::None) ++node->calls;
  const auto start = static_cast<uint64_t>(offset);
  size_t count = start < node->size ? std::min<uint64_t>(size, node->size - start) : 0;
  // Bytes before the failing place arrive as a short read; asking again there fails.
  if (node->stall == Stall::FailAfter && count > 0) {
    if (start >= node->failAfter) return -EIO;
    count = std::min<uint64_t>(count, node->failAfter - start);
  }
  // A read at the end finds nothing to stall: a reader's last read, which only learns that the
  // file ended, answers at once.
  if (count > 0) {
    if (const int error = StallRequest(*node, count); error != 0) return error;
  }
  CopyContent(*node, start, count, destination);
  return static_cast<int>(count);
}

int Write(const char* path, const char* source, size_t size, off_t, fuse_file_info*) {
  if (!IsControlFile(path)) return -EACCES;
  return RunControlCommand(std::string_view(source, size), Fs().gate) ? static_cast<int>(size)
                                                                      : -EINVAL;
}

// Writing with a shell's ">" (or Wine's CREATE_ALWAYS) truncates and stamps the file first.
int Truncate(const char* path, off_t, fuse_file_info*) { return IsControlFile(path) ? 0 : -EACCES; }

int SetTimes(const char* path, const timespec[2], fuse_file_info*) {
  return IsControlFile(path) ? 0 : -EACCES;
}

int ReleaseFile(const char* path, fuse_file_info* file) {
  if (IsControlFile(path) && file->fh != 0) {
    StallFs& fs = Fs();
    std::lock_guard<std::mutex> hold(fs.reportsMutex);
    fs.reports.erase(file->fh);
  }
  return 0;
}

int OpenFolder(const char* path, fuse_file_info*) {
  const StallNode* node = Fs().tree.Find(path);
  if (node == nullptr) return -ENOENT;
  return node->isFolder ? 0 : -ENOTDIR;
}

// Gives every entry at once (offset 0 to the filler): libfuse keeps them for the kernel's further
// requests, so only a listing from the start reaches this, and only that one stalls.
int ReadFolder(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset, fuse_file_info*,
               fuse_readdir_flags) {
  StallNode* node = Fs().tree.Find(path);
  if (node == nullptr) return -ENOENT;
  if (offset == 0 && node->stall == Stall::HangListing) {
    ++node->calls;
    if (const int error = StallRequest(*node, 0); error != 0) return error;
  }
  fill(buffer, ".", nullptr, 0, fuse_fill_dir_flags{});
  fill(buffer, "..", nullptr, 0, fuse_fill_dir_flags{});
  for (const std::string& name : node->childNames)
    fill(buffer, name.c_str(), nullptr, 0, fuse_fill_dir_flags{});
  return 0;
}

fuse_operations Operations() {
  fuse_operations operations{};
  operations.getattr = GetAttributes;
  operations.open = Open;
  operations.read = Read;
  operations.write = Write;
  operations.truncate = Truncate;
  operations.utimens = SetTimes;
  operations.release = ReleaseFile;
  operations.opendir = OpenFolder;
  operations.readdir = ReadFolder;
  return operations;
}

int Serve(const char* program, const char* mountPoint, StallFs& fs) {
  // allow_other: tests may read as another user than the root that mounts.
  std::vector<std::string> options = {program, "-o",
                                      "fsname=velquist_stall_fs,subtype=stall,allow_other"};
  std::vector<char*> arguments;
  for (std::string& option : options) arguments.push_back(option.data());
  fuse_args args = FUSE_ARGS_INIT(static_cast<int>(arguments.size()), arguments.data());
  const fuse_operations operations = Operations();
  fuse* session = fuse_new(&args, &operations, sizeof operations, &fs);
  if (session == nullptr) return 1;
  int result = 1;
  if (fuse_mount(session, mountPoint) == 0) {
    fuse_set_signal_handlers(fuse_get_session(session));
    fuse_loop_config* loop = fuse_loop_cfg_create();
    fuse_loop_cfg_set_max_threads(loop, kMaxThreads);
    fuse_loop_cfg_set_idle_threads(loop, kIdleThreads);
    result = fuse_loop_mt(session, loop) == 0 ? 0 : 1;
    fuse_loop_cfg_destroy(loop);
    fuse_remove_signal_handlers(fuse_get_session(session));
    fuse_unmount(session);
  }
  fuse_destroy(session);
  fuse_opt_free_args(&args);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0] << " MOUNTPOINT ENTRY...\n";
    return 2;
  }
  try {
    StallFs fs(std::vector<std::string>(argv + 2, argv + argc));
    return Serve(argv[0], argv[1], fs);
  } catch (const std::invalid_argument& error) {
    std::cerr << argv[0] << ": " << error.what() << '\n';
    return 2;
  }
}
