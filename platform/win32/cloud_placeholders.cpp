#include "platform/cloud_placeholders.h"

#include <windows.h>

#include "platform/win32/loaded_function.h"

namespace {

// PHCM_EXPOSE_PLACEHOLDERS of ntddk.h, which MinGW lacks.
constexpr CHAR kExposePlaceholders = 2;

}  // namespace

// Looked up at run time: Windows before 10 1803 has no such call, and nothing to disguise.
bool ExposeCloudPlaceholders() {
  const auto setMode =
      LoadedFunction<CHAR NTAPI(CHAR)>(L"ntdll.dll", "RtlSetProcessPlaceholderCompatibilityMode");
  // The call gives the mode before, or a negative status when it refused.
  return setMode != nullptr && setMode(kExposePlaceholders) >= 0;
}
