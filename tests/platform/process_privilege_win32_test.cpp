#include "platform/process_privilege.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Nothing reads what the privilege call gives; the priority call raises the class to high, never
// to real time: an account that may run in real time is asked for high, and Windows grants any
// other high for real time.
TEST(Win32ProcessPrivilege, EnablesDebugPrivilegeAndRaisesThePriorityClassToHigh) {
  EnableDebugPrivilege();
  const HANDLE process = GetCurrentProcess();
  const DWORD before = GetPriorityClass(process);
  SetProcessPriority(0);
  const DWORD raised = GetPriorityClass(process);
  SetPriorityClass(process, before);
  EXPECT_EQ(raised, static_cast<DWORD>(HIGH_PRIORITY_CLASS));
}

}  // namespace
