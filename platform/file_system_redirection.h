#pragma once

// A 32-bit program on 64-bit Windows is shown C:\Windows\SysWOW64 when it lists or opens
// C:\Windows\System32 (and the same for a few other folders), unless it turns that redirection
// off for its thread: a search must list and read the folders the user chose. Off on the calling
// thread for the scope's lifetime; nothing changes for a 64-bit program or on POSIX.
class NativeFileSystemScope {
 public:
  NativeFileSystemScope();
  ~NativeFileSystemScope();
  NativeFileSystemScope(const NativeFileSystemScope&) = delete;
  NativeFileSystemScope& operator=(const NativeFileSystemScope&) = delete;

  // Whether the calling thread runs inside such a scope, for the tests: a 64-bit program (under
  // Wine) has no redirection to show.
  static bool Active();

 private:
  // The Windows build's; POSIX has nothing to restore.
  [[maybe_unused]] void* previous_ = nullptr;
  [[maybe_unused]] bool turnedOff_ = false;
};
