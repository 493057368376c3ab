#pragma once

// A stand-in for ShellExecuteExW that records what each call was handed and answers as the test
// says.

#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlobj.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/shell_execute.h"
#include "platform/win32/utf16.h"

// What one ShellExecuteExW call was handed; an item list as the path it names.
struct ShellRequest {
  ULONG mask = 0;
  std::wstring verb;
  std::wstring file;
  std::wstring parameters;
  std::wstring itemPath;
  bool operator==(const ShellRequest&) const = default;
};

inline void PrintTo(const ShellRequest& request, std::ostream* out) {
  *out << "mask " << std::hex << request.mask << std::dec << " verb \"" << FromUtf16(request.verb)
       << "\" file \"" << FromUtf16(request.file) << "\" parameters \""
       << FromUtf16(request.parameters) << "\" item \"" << FromUtf16(request.itemPath) << '"';
}

// Stands in for ShellExecuteExW while it lives: records each request and answers the n-th with
// the n-th of `answers` (an SE_ERR_ code, 0 for taken; taken once the answers run out). A failure
// leaves `failureError` as the last error.
class RecordedShellExecutes {
 public:
  explicit RecordedShellExecutes(std::vector<INT_PTR> answers = {},
                                 DWORD failureError = ERROR_SUCCESS)
      : answers_(std::move(answers)),
        previous_(ReplaceShellExecute([this, failureError](SHELLEXECUTEINFOW& request) {
          const auto text = [](const wchar_t* value) { return std::wstring(value ? value : L""); };
          requests_.push_back(ShellRequest{request.fMask, text(request.lpVerb),
                                           text(request.lpFile), text(request.lpParameters),
                                           ItemPath(request)});
          const size_t index = requests_.size() - 1;
          const INT_PTR answer = index < answers_.size() ? answers_[index] : 0;
          request.hInstApp = reinterpret_cast<HINSTANCE>(answer != 0 ? answer : 42);
          if (answer != 0) SetLastError(failureError);
          return answer == 0 ? TRUE : FALSE;
        })) {}
  ~RecordedShellExecutes() { ReplaceShellExecute(std::move(previous_)); }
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

  std::vector<INT_PTR> answers_;
  std::vector<ShellRequest> requests_;
  ShellExecuteCall previous_;
};
