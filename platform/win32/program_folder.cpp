#include "platform/program_folder.h"

#include <windows.h>

#include "platform/win32/utf16.h"

namespace {

// GetModuleFileNameW cuts a path that does not fit and says so only by filling the buffer, so the
// buffer grows until the path fits; long paths go beyond MAX_PATH.
std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::wstring();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::string ProgramFolder() {
  const std::wstring path = ProgramPath();
  const size_t lastSeparator = path.find_last_of(L"\\/");
  if (lastSeparator == std::wstring::npos) return std::string();
  return FromUtf16(std::wstring_view(path).substr(0, lastSeparator));
}
