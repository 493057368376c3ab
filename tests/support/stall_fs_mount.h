#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What the file system's control file reports (see stall_fs_control.h).
struct StallCounters {
  struct Entry {
    uint64_t calls = 0;  // reads (files) or listings (folders) received
    int active = 0;      // those being served now
  };
  int blocked = 0;   // requests waiting for a release
  int crawling = 0;  // reads being throttled
  bool releasedAll = false;
  std::map<std::string, Entry> entries;  // by the name the entry gave ("hang.txt", "slowdir/")
};

// A velquist_stall_fs file system mounted on a folder of its own for one test (Linux, as root).
// Its entries are the tool's ("hang.txt=hang:100:needle", "slowdir/=hangdir"; see
// stall_fs_entries.h). Unmounting never leaves the test stuck: it releases every request, fails
// those still pending by aborting the connection, detaches the mount and reaps the server.
// Make it on a thread that outlives it (the test's own): the server ends with the thread that
// started it, so that no test that dies leaves one behind.
class StallFsMount {
 public:
  // Why no file system can be mounted here ("" when one can): no /dev/fuse, not root, or the
  // tool was not built. Tests skip with it: if (auto why = ...; !why.empty()) GTEST_SKIP() << why;
  static std::string WhyUnavailable();

  // Mounts and waits until the file system answers; throws std::runtime_error when it cannot.
  explicit StallFsMount(const std::vector<std::string>& entries);
  ~StallFsMount();
  StallFsMount(const StallFsMount&) = delete;
  StallFsMount& operator=(const StallFsMount&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of an entry ('/'-separated, relative to the root), as a native text.
  std::string PathOf(const std::string& relativePath) const;
  // The root as a chosen folder names it, ending with the path separator.
  std::string Folder() const;

  // Lets the requests waiting now go on; later ones wait for the next release.
  void Release() const;
  // Lets every request go on, now and later, and stops throttling.
  void ReleaseAll() const;

  StallCounters Counters() const;
  // Whether `condition` came to hold within `timeout`.
  bool WaitUntil(const std::function<bool(const StallCounters&)>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Whether `count` requests (in all) came to wait for a release within `timeout`.
  bool WaitUntilBlocked(int count,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  // The server's process, to stop it as a server that went away would be.
  pid_t ServerProcess() const { return server_; }

  // Unmounts as the destructor does, if not done yet; whether the server then ended of itself
  // with success, rather than being killed.
  bool Unmount();

 private:
  void WriteControl(const std::string& command) const;
  bool AbortConnection() const;

  std::filesystem::path path_;
  pid_t server_ = -1;
  unsigned connection_ = 0;
};
