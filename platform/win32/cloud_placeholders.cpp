#include "platform/cloud_placeholders.h"

#include <windows.h>

namespace {

// PHCM_EXPOSE_PLACEHOLDERS of ntddk.h, which MinGW lacks.
constexpr CHAR kExposePlaceholders = 2;

}  // namespace

// Looked up at run time: Windows before 10 1803 has no such call, and nothing to disguise.
bool ExposeCloudPlaceholders() {
  using SetModeCall = CHAR(NTAPI*)(CHAR mode);
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto setMode = reinterpret_cast<SetModeCall>(reinterpret_cast<void (*)()>(
      GetProcAddress(ntdll, "RtlSetProcessPlaceholderCompatibilityMode")));
  // The call gives the mode before, or a negative status when it refused.
  return setMode != nullptr && setMode(kExposePlaceholders) >= 0;
}
