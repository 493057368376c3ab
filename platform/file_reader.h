#pragma once

#include <cstdint>
#include <string>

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
  // Reads up to `size` bytes into `destination`; returns how many were read, 0 at the end of the
  // file, and -1 when reading failed (also when the file is not open, and when the read was
  // interrupted by RunningThread::InterruptBlockingCall). A file whose content the
  // system makes up as it is read (on Linux, those of kernel file systems such as /proc) ends
  // after a bound, as some of them never end.
  int64_t Read(char* destination, int64_t size);
  // The next Read starts `offset` bytes from the start of the file; false when it cannot move.
  bool SeekTo(uint64_t offset);

 private:
  intptr_t handle_;
  int64_t unreadAllowance_;
  int64_t sizeAtOpen_ = 0;
  int64_t position_ = 0;
};
