#pragma once

// The desktop's own shell (Explorer), asked to start something for this process: it starts it with
// the user's own token, where an elevated process's ShellExecuteExW would hand on the elevated one.
// The one door to it, which tests replace to see what it was asked.

#include <functional>
#include <string>

enum class DesktopAnswer { Taken, Refused, NoDesktopShell };

// What IShellDispatch2::ShellExecute is handed: the file or program, its command line's arguments,
// and the verb ("" for the file's default action).
struct DesktopShellRequest {
  std::wstring file;
  std::wstring parameters;
  std::wstring verb;
  bool operator==(const DesktopShellRequest&) const = default;
};

// NoDesktopShell where no desktop shell answers (none runs, as under Wine without a desktop, or
// Explorer is restarting); Refused where it answered but did not take the request.
DesktopAnswer DesktopShellExecute(const DesktopShellRequest& request);

using DesktopShellCall = std::function<DesktopAnswer(const DesktopShellRequest& request)>;
// Installs `call` in place of the desktop's shell and returns the one it replaces, to be put back;
// an empty function stands for the desktop's shell itself.
DesktopShellCall ReplaceDesktopShellExecute(DesktopShellCall call);
