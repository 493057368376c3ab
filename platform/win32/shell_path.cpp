#include "platform/win32/shell_path.h"

#include <string_view>

#include "platform/win32/system_path.h"
#include "platform/win32/utf16.h"

namespace {

constexpr std::wstring_view kExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view kExtendedUncPrefix = L"\\\\?\\UNC\\";

// "\\?\C:\…" as "C:\…", "\\?\UNC\server\…" as "\\server\…".
std::wstring WithoutExtendedPrefix(const std::wstring& path) {
  if (path.starts_with(kExtendedUncPrefix)) return L"\\\\" + path.substr(kExtendedUncPrefix.size());
  if (path.starts_with(kExtendedPrefix)) return path.substr(kExtendedPrefix.size());
  return path;
}

bool SameText(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// System32 and its alias Sysnative in a 32-bit program on 64-bit Windows; none elsewhere.
struct RedirectedFolders {
  std::wstring system;
  std::wstring sysnative;
};

std::optional<RedirectedFolders> FindRedirectedFolders() {
  BOOL wow64 = FALSE;
  if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64) return std::nullopt;
  wchar_t system[MAX_PATH];
  wchar_t windows[MAX_PATH];
  const UINT systemLength = GetSystemDirectoryW(system, MAX_PATH);
  const UINT windowsLength = GetSystemWindowsDirectoryW(windows, MAX_PATH);
  if (systemLength == 0 || systemLength >= MAX_PATH || windowsLength == 0 ||
      windowsLength >= MAX_PATH)
    return std::nullopt;
  std::wstring windowsFolder(windows, windowsLength);
  if (!windowsFolder.ends_with(L'\\')) windowsFolder += L'\\';
  return RedirectedFolders{std::wstring(system, systemLength), windowsFolder + L"Sysnative"};
}

const std::optional<RedirectedFolders>& Redirected() {
  static const std::optional<RedirectedFolders> folders = FindRedirectedFolders();
  return folders;
}

std::optional<std::wstring> ShortForm(const std::string& path) {
  const std::wstring systemPath = ToSystemPath(path);
  const DWORD needed = GetShortPathNameW(systemPath.c_str(), nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::wstring shortPath(needed, L'\0');
  const DWORD length = GetShortPathNameW(systemPath.c_str(), shortPath.data(), needed);
  if (length == 0 || length >= needed) return std::nullopt;
  shortPath.resize(length);
  return WithoutExtendedPrefix(shortPath);
}

}  // namespace

std::wstring RebasedPath(const std::wstring& path, const std::wstring& folder,
                         const std::wstring& replacement) {
  const bool extended = path.starts_with(kExtendedPrefix);
  const std::wstring_view plain =
      std::wstring_view(path).substr(extended ? kExtendedPrefix.size() : 0);
  if (plain.size() < folder.size() || !SameText(plain.substr(0, folder.size()), folder))
    return path;
  const std::wstring_view rest = plain.substr(folder.size());
  if (!rest.empty() && rest.front() != L'\\') return path;
  return std::wstring(extended ? kExtendedPrefix : std::wstring_view()) + replacement +
         std::wstring(rest);
}

std::string InProcessShellPath(const std::string& path) {
  if (!Redirected()) return path;
  return FromUtf16(RebasedPath(ToUtf16(path), Redirected()->system, Redirected()->sysnative));
}

std::wstring DesktopShellPath(const std::wstring& inProcessPath) {
  if (!Redirected()) return inProcessPath;
  return RebasedPath(inProcessPath, Redirected()->sysnative, Redirected()->system);
}

std::optional<std::wstring> ShellAcceptedPath(const std::string& path) {
  std::wstring wide = ToUtf16(path);
  if (wide.size() < MAX_PATH) return wide;
  std::optional<std::wstring> shortPath = ShortForm(path);
  if (shortPath && shortPath->size() < MAX_PATH) return shortPath;
  return std::nullopt;
}

ItemList ShellItemOf(const std::string& path) {
  PIDLIST_ABSOLUTE parsed = nullptr;
  if (FAILED(SHParseDisplayName(ToUtf16(path).c_str(), nullptr, &parsed, 0, nullptr)))
    return nullptr;
  return ItemList(parsed);
}
