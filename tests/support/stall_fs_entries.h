#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What the file system does when an entry is read (a file) or listed (a folder).
enum class Stall {
  None,         // answers at once
  Hang,         // every read of bytes waits until the test releases it
  Crawl,        // reads are throttled to a rate
  HangListing,  // every listing from its start waits until the test releases it
  FailAfter,    // bytes up to failAfter read at once; a read from there fails (a bad sector)
  FailOpen,     // every open fails (a damaged entry)
};

// One path of the file system, made from the command line's entries.
struct StallNode {
  std::string name;  // as the command line named it, which the counters report
  bool isFolder = false;
  Stall stall = Stall::None;
  bool honoursInterrupts = true;
  uint64_t size = 0;
  uint64_t bytesPerSecond = 0;
  uint64_t failAfter = 0;
  // A plain file's whole content; a stalled file's filler carries them at `bytesOffset`.
  std::string bytes;
  uint64_t bytesOffset = 0;
  std::vector<std::string> childNames;  // sorted, so that listings are reproducible
  // Reads (files) or listings (folders) received, and those being served now.
  std::atomic<uint64_t> calls = 0;
  std::atomic<int> active = 0;
};

// The name of the control file in the root: found by name, never listed.
inline constexpr const char* kControlFileName = ".stall-control";

// The paths of the file system, parsed from entries "PATH=KIND[:ARGUMENTS]":
//   PATH=text:CONTENT                    a file holding CONTENT (escapes: \n \r \t \0 \\ \xHH)
//   PATH=file:HOST_PATH                  a file holding a copy of that host file
//   PATH=hang:SIZE[:TEXT]                SIZE bytes whose every read waits for a release
//   PATH=crawl:SIZE:RATE[:TEXT]          SIZE bytes read at RATE bytes per second
//   PATH=fail:SIZE:AFTER[:TEXT]          SIZE bytes whose reads fail with EIO from AFTER on
//   PATH=failopen:CONTENT                a file holding CONTENT that no open reaches (EIO)
//   PATH/=dir                            a folder (parents of every path are made anyway)
//   PATH/=hangdir                        a folder whose every listing waits for a release
// hang, crawl and hangdir take the suffix "-nointr" for a path that ignores interrupts. A stalled
// or failing file is a filler of lines of dots, with TEXT at its start, or at OFFSET when TEXT is
// written
// "+OFFSET=TEXT". SIZE, RATE and OFFSET take the binary suffixes K, M, G and T.
class StallTree {
 public:
  // Throws std::invalid_argument naming an entry that cannot be understood.
  explicit StallTree(const std::vector<std::string>& entries);

  // The node at `path` as FUSE names it ("/", "/a/b"), or null.
  StallNode* Find(const std::string& path) const;
  // The files and folders that stall, in the order of their names.
  std::vector<const StallNode*> StalledNodes() const;

 private:
  StallNode& FolderAt(const std::string& path, const std::string& entry);
  void AddChild(const std::string& path, bool isFolder, const std::string& entry);

  std::map<std::string, std::unique_ptr<StallNode>> nodes_;
};

// Copies `size` bytes of `node`'s content from `offset`, which the caller keeps within the file.
void CopyContent(const StallNode& node, uint64_t offset, size_t size, char* destination);
