#include "platform/process_privilege.h"

#include <windows.h>

#include <vector>

namespace {

// The high bit of GetVersion is clear on the NT family only.
bool IsNtFamily() { return (GetVersion() & 0x80000000u) == 0; }

// SetPriorityClass enables the increase-base-priority privilege itself for the real-time class,
// and gives high where it cannot: holding the privilege, enabled or not, is what makes real time
// take effect (an elevated administrator holds it, an ordinary user does not).
bool RealTimeTakesEffect() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  LUID increaseBasePriority = {};
  DWORD size = 0;
  GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  const bool known =
      LookupPrivilegeValueW(nullptr, SE_INC_BASE_PRIORITY_NAME, &increaseBasePriority) &&
      size != 0 && GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size);
  CloseHandle(token);
  if (!known) return false;
  const auto& held = *reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
  for (DWORD i = 0; i < held.PrivilegeCount; ++i) {
    const LUID& privilege = held.Privileges[i].Luid;
    if (privilege.LowPart == increaseBasePriority.LowPart &&
        privilege.HighPart == increaseBasePriority.HighPart)
      return true;
  }
  return false;
}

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
                   static_cast<DWORD>(PriorityClassToAsk(priorityClass, RealTimeTakesEffect())));
}
