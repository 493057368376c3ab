#pragma once

// Stand-ins for ShellExecuteExW and the desktop's shell that record what each call was handed and
// answer as the test says.

#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlobj.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/shell_desktop.h"
#include "platform/win32/shell_execute.h"
#include "platform/win32/token_elevation.h"
#include "platform/win32/utf16.h"

// Which door a request went through: this process's ShellExecuteExW, or the desktop's shell.
enum class ShellRoute { Process, Desktop };

// What one call was handed; an item list as the path it names. The desktop's shell takes no flags.
struct ShellRequest {
  ULONG mask = 0;
  std::wstring verb;
  std::wstring file;
  std::wstring parameters;
  std::wstring itemPath;
  ShellRoute route = ShellRoute::Process;
  bool operator==(const ShellRequest&) const = default;
};

inline void PrintTo(const ShellRequest& request, std::ostream* out) {
  *out << (request.route == ShellRoute::Desktop ? "desktop" : "process") << " mask " << std::hex
       << request.mask << std::dec << " verb \"" << FromUtf16(request.verb) << "\" file \""
       << FromUtf16(request.file) << "\" parameters \"" << FromUtf16(request.parameters)
       << "\" item \"" << FromUtf16(request.itemPath) << '"';
}

// The process token's elevation type, as the test says, while it lives.
class ScopedElevationType {
 public:
  explicit ScopedElevationType(TOKEN_ELEVATION_TYPE type)
      : previous_(ReplaceElevationTypeRead([type] { return type; })) {}
  ~ScopedElevationType() { ReplaceElevationTypeRead(std::move(previous_)); }
  ScopedElevationType(const ScopedElevationType&) = delete;
  ScopedElevationType& operator=(const ScopedElevationType&) = delete;

 private:
  ElevationTypeRead previous_;
};

// Stands in for ShellExecuteExW and the desktop's shell while it lives, recording each request in
// order, in a process of the elevation type the test says. ShellExecuteExW answers the n-th
// request it gets with the n-th of `answers` (an SE_ERR_ code, 0 for taken; taken once the answers
// run out), a failure leaving `failureError` as the last error; the desktop's shell answers every
// request with `desktopAnswer`.
class RecordedShellExecutes {
 public:
  // A process that is not elevated (Wine's are), which hands everything to ShellExecuteExW.
  explicit RecordedShellExecutes(std::vector<INT_PTR> answers = {},
                                 DWORD failureError = ERROR_SUCCESS)
      : RecordedShellExecutes(TokenElevationTypeDefault, DesktopAnswer::NoDesktopShell,
                              std::move(answers), failureError) {}
  RecordedShellExecutes(TOKEN_ELEVATION_TYPE elevation, DesktopAnswer desktopAnswer,
                        std::vector<INT_PTR> answers = {}, DWORD failureError = ERROR_SUCCESS)
      : elevation_(elevation),
        answers_(std::move(answers)),
        previous_(ReplaceShellExecute([this, failureError](SHELLEXECUTEINFOW& request) {
          const auto text = [](const wchar_t* value) { return std::wstring(value ? value : L""); };
          requests_.push_back(ShellRequest{request.fMask, text(request.lpVerb),
                                           text(request.lpFile), text(request.lpParameters),
                                           ItemPath(request)});
          const size_t index = processRequests_++;
          const INT_PTR answer = index < answers_.size() ? answers_[index] : 0;
          request.hInstApp = reinterpret_cast<HINSTANCE>(answer != 0 ? answer : 42);
          if (answer != 0) SetLastError(failureError);
          return answer == 0 ? TRUE : FALSE;
        })),
        previousDesktop_(
            ReplaceDesktopShellExecute([this, desktopAnswer](const DesktopShellRequest& request) {
              requests_.push_back(ShellRequest{0, request.verb, request.file, request.parameters,
                                               L"", ShellRoute::Desktop});
              return desktopAnswer;
            })) {}
  ~RecordedShellExecutes() {
    ReplaceShellExecute(std::move(previous_));
    ReplaceDesktopShellExecute(std::move(previousDesktop_));
  }
  RecordedShellExecutes(const RecordedShellExecutes&) = delete;
  RecordedShellExecutes& operator=(const RecordedShellExecutes&) = delete;
  const std::vector<ShellRequest>& requests() const { return requests_; }

 private:
  static std::wstring ItemPath(const SHELLEXECUTEINFOW& request) {
    if ((request.fMask & SEE_MASK_IDLIST) == 0 || request.lpIDList == nullptr) return L"";
    std::wstring path(32768, L'\0');
    const auto item = static_cast<PCIDLIST_ABSOLUTE>(request.lpIDList);
    if (!SHGetPathFromIDListEx(item, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT))
      return L"(no path)";
    path.resize(wcslen(path.c_str()));
    return path;
  }

  ScopedElevationType elevation_;
  std::vector<INT_PTR> answers_;
  size_t processRequests_ = 0;
  std::vector<ShellRequest> requests_;
  ShellExecuteCall previous_;
  DesktopShellCall previousDesktop_;
};
