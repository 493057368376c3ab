#include "platform/win32/system_path.h"

#include <windows.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/win32/utf16.h"

namespace {

constexpr std::wstring_view kExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
constexpr std::wstring_view kNetworkPrefix = L"\\\\";
constexpr wchar_t kSeparator = L'\\';

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool StartsWithDrive(std::wstring_view path) {
  return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == L':';
}

// What Windows resolves a relative start against: "." (the current folder), "\" (its drive's
// root) or "X:" (drive X's current folder). These hold no name of the path, so Windows' rewriting
// of names cannot touch it.
std::wstring FullPathOf(const std::wstring& start) {
  const DWORD length = GetFullPathNameW(start.c_str(), 0, nullptr, nullptr);
  if (length == 0) return std::wstring();
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(start.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return std::wstring();
  full.resize(written);
  return full;
}

// The path with a drive ("X:\...") or a server's share ("\\server\share\...") in front.
std::wstring MadeAbsolute(const std::wstring& path) {
  if (path.starts_with(kNetworkPrefix)) return path;
  if (StartsWithDrive(path)) {
    if (path.size() > 2 && path[2] == kSeparator) return path;
    return FullPathOf(path.substr(0, 2)) + kSeparator + path.substr(2);
  }
  if (path.starts_with(kSeparator)) return FullPathOf(L"\\") + path.substr(1);
  return FullPathOf(L".") + kSeparator + path;
}

// Splits at the separators; empty parts and "." go, ".." takes the part before it back.
std::vector<std::wstring_view> NormalParts(std::wstring_view rest) {
  std::vector<std::wstring_view> parts;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find(kSeparator), rest.size());
    const std::wstring_view part = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (part == L"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != L".") {
      parts.push_back(part);
    }
  }
  return parts;
}

// The end of a share's root "\\server\share" in a network path: ".." never climbs above it.
size_t NetworkRootLength(std::wstring_view path) {
  const size_t server = path.find(kSeparator, kNetworkPrefix.size());
  if (server == std::wstring_view::npos) return path.size();
  return std::min(path.find(kSeparator, server + 1), path.size());
}

}  // namespace

std::wstring ToSystemPath(const std::string& utf8Path) {
  std::wstring path = ToUtf16(utf8Path);
  std::replace(path.begin(), path.end(), L'/', kSeparator);
  if (path.empty() || path.starts_with(kExtendedPrefix) || path.starts_with(kDevicePrefix))
    return path;
  const std::wstring absolute = MadeAbsolute(path);
  if (absolute.empty()) return path;

  const bool network = absolute.starts_with(kNetworkPrefix);
  const size_t rootLength = network ? NetworkRootLength(absolute) : 2;
  std::wstring system(kExtendedPrefix);
  if (network) {
    system += L"UNC\\";
    system.append(absolute, kNetworkPrefix.size(), rootLength - kNetworkPrefix.size());
  } else {
    system.append(absolute, 0, rootLength);
  }
  for (const std::wstring_view part : NormalParts(std::wstring_view(absolute).substr(rootLength))) {
    system += kSeparator;
    system += part;
  }
  // A folder stays a folder ("C:\data\"), and a root keeps its separator ("C:\").
  if (absolute.back() == kSeparator || system.back() == L':') system += kSeparator;
  return system;
}
