#include "platform/win32/shell_execute.h"

#include <utility>

namespace {

ShellExecuteCall& Slot() {
  static ShellExecuteCall call;
  return call;
}

}  // namespace

BOOL ShellExecuteRequest(SHELLEXECUTEINFOW& request) {
  return Slot() ? Slot()(request) : ShellExecuteExW(&request);
}

ShellExecuteCall ReplaceShellExecute(ShellExecuteCall call) {
  return std::exchange(Slot(), std::move(call));
}
