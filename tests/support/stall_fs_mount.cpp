#include "tests/support/stall_fs_mount.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/stall_fs_entries.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* kProgram = VELQUIST_STALL_FS_PROGRAM;
constexpr const char* kConnectionsFolder = "/sys/fs/fuse/connections";
constexpr long kFuseControlMagic = 0x65735543;
constexpr auto kMountTimeout = 10s;
// A server that has not taken "release-all" by then is taken for gone, and its requests failed.
constexpr auto kReleaseAllTimeout = 1s;
constexpr auto kServerExitTimeout = 5s;
constexpr auto kPollInterval = 2ms;

bool WriteFile(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return close(fd) == 0 && written;
}

bool ReadFile(const std::string& path, std::string& text) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char block[4096];
  ssize_t got;
  while ((got = read(fd, block, sizeof block)) > 0) text.append(block, static_cast<size_t>(got));
  close(fd);
  return got == 0;
}

fs::path MakeMountPoint() {
  std::string pattern = (fs::temp_directory_path() / "velquist-stall-fs-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  return pattern;
}

pid_t StartServer(const fs::path& mountPoint, const std::vector<std::string>& entries) {
  std::vector<std::string> arguments = {kProgram, mountPoint.string()};
  arguments.insert(arguments.end(), entries.begin(), entries.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    // Only async-signal-safe calls until exec, as other threads of the test may hold locks.
    // The server must not outlive a test that dies, and must hold none of the test's files: one
    // on its own mount would make closing it at exit a request to itself that nobody serves.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    close_range(3, ~0U, 0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (child < 0) throw std::runtime_error("cannot start velquist_stall_fs");
  return child;
}

// Whether `process` ended within `timeout`; its wait status in `status`.
bool WaitForExit(pid_t process, std::chrono::milliseconds timeout, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    if (waitpid(process, &status, WNOHANG) == process) return true;
    std::this_thread::sleep_for(kPollInterval);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

void KillAndReap(pid_t process) {
  kill(process, SIGKILL);
  int status;
  waitpid(process, &status, 0);
}

StallCounters ParseCounters(const std::string& report) {
  StallCounters counters;
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "blocked") {
      fields >> counters.blocked;
    } else if (key == "crawling") {
      fields >> counters.crawling;
    } else if (key == "released-all") {
      fields >> counters.releasedAll;
    } else if (key == "entry") {
      StallCounters::Entry entry;
      fields >> entry.calls >> entry.active;
      fields.ignore(1);
      std::string name;
      std::getline(fields, name);
      counters.entries[name] = entry;
    }
  }
  return counters;
}

}  // namespace

std::string StallFsMount::WhyUnavailable() {
  if (std::string_view(kProgram).empty()) return "velquist_stall_fs was not built (no libfuse3)";
  if (access(kProgram, X_OK) != 0) return std::string(kProgram) + " is missing";
  struct stat device;
  if (stat("/dev/fuse", &device) != 0) return "this system has no /dev/fuse";
  if (geteuid() != 0) return "only root can mount a FUSE file system and abort its requests";
  return "";
}

StallFsMount::StallFsMount(const std::vector<std::string>& entries) : path_(MakeMountPoint()) {
  struct stat folder;
  stat(path_.c_str(), &folder);
  server_ = StartServer(path_, entries);
  const auto deadline = std::chrono::steady_clock::now() + kMountTimeout;
  std::string failure;
  while (failure.empty()) {
    int status;
    struct stat mounted;
    if (waitpid(server_, &status, WNOHANG) == server_) {
      server_ = -1;
      failure = "velquist_stall_fs ended without mounting (wait status " + std::to_string(status) +
                "; see its message above)";
    } else if (stat(path_.c_str(), &mounted) == 0 && mounted.st_dev != folder.st_dev) {
      // The kernel names a FUSE connection by the minor number of the mount's device.
      connection_ = minor(mounted.st_dev);
      return;
    } else if (std::chrono::steady_clock::now() > deadline) {
      failure = "velquist_stall_fs did not mount " + path_.string();
    } else {
      std::this_thread::sleep_for(kPollInterval);
    }
  }
  if (server_ > 0) KillAndReap(server_);
  server_ = -1;
  umount2(path_.c_str(), MNT_DETACH);
  rmdir(path_.c_str());
  throw std::runtime_error(failure);
}

StallFsMount::~StallFsMount() { Unmount(); }

std::string StallFsMount::PathOf(const std::string& relativePath) const {
  return (path_ / relativePath).string();
}

std::string StallFsMount::Folder() const { return path_.string() + "/"; }

void StallFsMount::WriteControl(const std::string& command) const {
  if (!WriteFile(PathOf(kControlFileName), command))
    throw std::runtime_error("cannot write \"" + command + "\" to " + PathOf(kControlFileName));
}

void StallFsMount::Release() const { WriteControl("release"); }

void StallFsMount::ReleaseAll() const { WriteControl("release-all"); }

StallCounters StallFsMount::Counters() const {
  std::string report;
  if (!ReadFile(PathOf(kControlFileName), report))
    throw std::runtime_error("cannot read " + PathOf(kControlFileName));
  return ParseCounters(report);
}

bool StallFsMount::WaitUntil(const std::function<bool(const StallCounters&)>& condition,
                             std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition(Counters())) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

bool StallFsMount::WaitUntilBlocked(int count, std::chrono::milliseconds timeout) const {
  return WaitUntil([count](const StallCounters& now) { return now.blocked >= count; }, timeout);
}

// Writing 1 to the connection's abort file fails every request pending on it, and every later one.
bool StallFsMount::AbortConnection() const {
  struct statfs connections;
  if (statfs(kConnectionsFolder, &connections) != 0 || connections.f_type != kFuseControlMagic)
    mount("fusectl", kConnectionsFolder, "fusectl", 0, nullptr);
  const fs::path abort = fs::path(kConnectionsFolder) / std::to_string(connection_) / "abort";
  return WriteFile(abort.string(), "1");
}

bool StallFsMount::Unmount() {
  if (server_ < 0) return false;
  // Every request is let go, and the teardown waits until the server holds none: aborting before
  // its replies are out would fail them. A server that no longer answers would keep these calls in
  // the kernel: they run on a thread of their own, which the abort frees.
  auto releaseAll = std::async(std::launch::async, [this] {
    return WriteFile(PathOf(kControlFileName), "release-all") &&
           WaitUntil(
               [](const StallCounters& counters) {
                 return counters.blocked == 0 && counters.crawling == 0;
               },
               kReleaseAllTimeout);
  });
  const bool answered =
      releaseAll.wait_for(2 * kReleaseAllTimeout) == std::future_status::ready && releaseAll.get();
  // A server that did not answer is gone for all purposes: the abort fails what it holds, and
  // ending it also ends its connection, should fusectl be out of reach.
  if (!answered && !AbortConnection()) kill(server_, SIGKILL);
  if (releaseAll.valid()) releaseAll.wait();
  umount2(path_.c_str(), MNT_DETACH);
  int status = 0;
  const bool endedOfItself = answered && WaitForExit(server_, kServerExitTimeout, status);
  if (!endedOfItself) KillAndReap(server_);
  server_ = -1;
  rmdir(path_.c_str());
  return endedOfItself && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
