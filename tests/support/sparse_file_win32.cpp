#include <windows.h>
// After windows.h, which it needs.
#include <winioctl.h>

#include <stdexcept>

#include "tests/support/sparse_file.h"

void WriteSparseFile(const std::filesystem::path& path, uint64_t size, uint64_t offset,
                     const std::string& bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create sparse file");
  DWORD returned = 0;
  // Where the file system has no sparse files the zeros are written; the content is the same.
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(offset);
  DWORD written = 0;
  bool done = SetFilePointerEx(file, position, nullptr, FILE_BEGIN) &&
              WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
  position.QuadPart = static_cast<LONGLONG>(size);
  done = done && SetFilePointerEx(file, position, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  if (!done) throw std::runtime_error("cannot write sparse file");
}
