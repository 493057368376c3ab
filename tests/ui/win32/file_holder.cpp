// Holds a file open without sharing it, as a spreadsheet program holds a workbook, until it is
// ended: the window's tests start it as another program. Exit code 1 when the file did not open.
//
//   win32_file_holder PATH

#include <windows.h>

int wmain(int argumentCount, wchar_t** arguments) {
  if (argumentCount != 2) return 2;
  const HANDLE file = CreateFileW(arguments[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  Sleep(INFINITE);
  return 0;
}
