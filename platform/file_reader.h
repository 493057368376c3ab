#pragma once

#include <cstdint>
#include <string>

#include "platform/open_outcome.h"

// A file opened for reading only, without locking other programs out: they may read and write it
// meanwhile. Only regular files open; a folder, FIFO, socket or device never does, so reading can
// never block on one.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool IsOpen() const;
  OpenOutcome Outcome() const { return outcome_; }
  // Reads up to `size` bytes into `destination`; returns how many were read, 0 at the end of the
  // file, and -1 when reading failed before any byte arrived (also when the file is not open, and
  // when the read was interrupted by RunningThread::InterruptBlockingCall). A read that fails
  // part-way returns the bytes that did arrive, and ReadFailed tells. A file whose content the
  // system makes up as it is read (on Linux, those of kernel file systems such as /proc) ends
  // after a bound, as some of them never end.
  int64_t Read(char* destination, int64_t size);
  // Whether a read failed (the file was damaged, its share dropped, or the read interrupted).
  bool ReadFailed() const { return readFailed_; }
  // The next Read starts `offset` bytes from the start of the file; false when it cannot move.
  bool SeekTo(uint64_t offset);

 private:
  // The opening fills these in while handle_ is initialised: declared before it, their own
  // initialisers run first instead of overwriting what it found.
  OpenOutcome outcome_ = OpenOutcome::Skipped;
  bool readFailed_ = false;
  int64_t unreadAllowance_ = INT64_MAX;
  int64_t sizeAtOpen_ = 0;
  int64_t position_ = 0;
  intptr_t handle_;
};
