/*
 * Builds the night shift with a new sequential id generator and pins its name, id, five periods
 * and closing time.
 */
#include "core/model/shift_defaults.h"

#include <gtest/gtest.h>

#include "core/model/period_times.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using testing::SequentialIds;

TEST(ShiftDefaults, NightShiftHasNoBigBreak) {
  SequentialIds ids;
  Shift night = newNightShift(ids);
  EXPECT_EQ(night.name, "Noite");
  EXPECT_EQ(night.id, "00000000-0000-4000-8000-000000000001");
  auto times = periodTimes(night);
  // Stops the test here, since back() on an empty list would be undefined.
  ASSERT_EQ(times.size(), 5u);
  EXPECT_EQ(formatTime(times.back().end), "21:40");
  EXPECT_EQ(night.bigBreakAfter, 0);
  EXPECT_EQ(night.bigBreakDuration, 0);
}

}  // namespace
}  // namespace calvara
