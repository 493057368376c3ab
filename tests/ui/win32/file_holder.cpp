// Holds a file open without sharing it, as a spreadsheet program holds a workbook, until it is
// ended: the window's tests start it as another program. Exit code 1 when the file did not open.
//
//   win32_file_holder PATH

#include <windows.h>

namespace {

// The test's own look whether the file is held yet may have it open for a moment.
HANDLE OpenUnshared(const wchar_t* path) {
  for (int attempt = 0; attempt < 500; ++attempt) {
    const HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) return file;
    Sleep(10);
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

int wmain(int argumentCount, wchar_t** arguments) {
  if (argumentCount != 2) return 2;
  if (OpenUnshared(arguments[1]) == INVALID_HANDLE_VALUE) return 1;
  Sleep(INFINITE);
  return 0;
}
