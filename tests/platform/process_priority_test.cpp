#include <gtest/gtest.h>

#include "platform/process_privilege.h"

namespace {

struct PriorityCase {
  int32_t priorityClass;
  bool realTimeTakesEffect;
  int32_t asked;
};

// Real time is never asked for where it would take effect; every other class is asked as it is.
TEST(PriorityClassToAsk, AsksHighWhereRealTimeWouldTakeEffect) {
  for (const PriorityCase& row :
       {PriorityCase{0, true, kHighPriorityClass},
        PriorityCase{kRealtimePriorityClass, true, kHighPriorityClass},
        PriorityCase{0, false, kRealtimePriorityClass},
        PriorityCase{kRealtimePriorityClass, false, kRealtimePriorityClass},
        PriorityCase{kHighPriorityClass, true, kHighPriorityClass}, PriorityCase{32, true, 32},
        PriorityCase{32, false, 32}}) {
    EXPECT_EQ(PriorityClassToAsk(row.priorityClass, row.realTimeTakesEffect), row.asked)
        << "class " << row.priorityClass << (row.realTimeTakesEffect ? ", real time" : "");
  }
}

}  // namespace
