/*
 * Compares the process's nice value before and after SetProcessPriority for several classes and
 * expects no change.
 */
#include "platform/process_privilege.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>

namespace {

int ProcessNiceValue() {
  // A nice value of -1 is valid, so only errno tells it from a failure.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  EXPECT_EQ(errno, 0);
  return nice;
}

TEST(ProcessPrivilegeTest, PosixKeepsTheProcessPriority) {
  const int before = ProcessNiceValue();
  for (const int32_t priorityClass : {0, kRealtimePriorityClass, 128}) {
    SetProcessPriority(priorityClass);
    EXPECT_EQ(ProcessNiceValue(), before) << "class " << priorityClass;
  }
}

}  // namespace
