// Cloud placeholders are shown to the program as they are wherever the system can disguise them.
#include "platform/cloud_placeholders.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Whether this system can disguise placeholders at all: Windows 10 1803 on has the call to stop
// it (Wine and older Windows do not), and then the request must be taken.
bool SystemHasTheCall() {
#ifdef _WIN32
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"),
                        "RtlSetProcessPlaceholderCompatibilityMode") != nullptr;
#else
  return false;
#endif
}

TEST(CloudPlaceholders, ExposedWhereverTheSystemCanDisguiseThem) {
  EXPECT_EQ(ExposeCloudPlaceholders(), SystemHasTheCall());
  // Asking again changes nothing.
  EXPECT_EQ(ExposeCloudPlaceholders(), SystemHasTheCall());
}

}  // namespace
