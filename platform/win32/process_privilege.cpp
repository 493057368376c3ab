#include "platform/process_privilege.h"

#include <windows.h>

namespace {

// The high bit of GetVersion is clear on the NT family only.
bool IsNtFamily() { return (GetVersion() & 0x80000000u) == 0; }

}  // namespace

int32_t EnableDebugPrivilege() {
  if (!IsNtFamily()) return 0;

  HANDLE token = nullptr;
  OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token);
  LUID debugPrivilege = {};
  LookupPrivilegeValueA("", "SeDebugPrivilege", &debugPrivilege);

  TOKEN_PRIVILEGES requested = {};
  requested.PrivilegeCount = 1;
  requested.Privileges[0].Luid = debugPrivilege;
  requested.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  TOKEN_PRIVILEGES previous = {};
  DWORD previousLength = 0;
  const BOOL adjusted =
      AdjustTokenPrivileges(token, FALSE, &requested, sizeof previous, &previous, &previousLength);
  if (token != nullptr) CloseHandle(token);
  return adjusted;
}

void SetProcessPriority(int32_t priorityClass) {
  SetPriorityClass(GetCurrentProcess(),
                   static_cast<DWORD>(priorityClass != 0 ? priorityClass : kRealtimePriorityClass));
}
