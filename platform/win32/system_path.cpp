#include "platform/win32/system_path.h"

#include <windows.h>

#include <string_view>

#include "platform/win32/utf16.h"

namespace {

// A folder's listing pattern adds "\*.*" to it, and some calls keep 12 characters back for a
// short file name, so the \\?\ form starts below the limit itself.
constexpr size_t kLongPathLength = MAX_PATH - 12;

constexpr std::wstring_view kExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view kExtendedNetworkPrefix = L"\\\\?\\UNC\\";

}  // namespace

std::wstring ToSystemPath(const std::string& utf8Path) {
  std::wstring path = ToUtf16(utf8Path);
  if (path.size() < kLongPathLength || path.starts_with(kExtendedPrefix)) return path;
  const DWORD fullLength = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (fullLength == 0) return path;
  std::wstring full(fullLength, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), fullLength, full.data(), nullptr);
  if (written == 0 || written >= fullLength) return path;
  full.resize(written);
  // A network path \\server\share\... becomes \\?\UNC\server\share\...
  if (full.starts_with(L"\\\\")) return std::wstring(kExtendedNetworkPrefix) + full.substr(2);
  return std::wstring(kExtendedPrefix) + full;
}
