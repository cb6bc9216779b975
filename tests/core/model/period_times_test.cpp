/*
 * Covers the clock arithmetic behind shifts: text is parsed to minutes since midnight, a shift is
 * laid out as start and end minutes, and those are formatted back to text. Unreadable input gives
 * no value, and a shift that cannot be laid out gives no periods.
 */
#include "core/model/period_times.h"

#include <gtest/gtest.h>

namespace calvara {
namespace {

// 7:05 is 7 × 60 + 5 = 425. Surrounding spaces are accepted, but one-digit minutes and trailing
// letters are not.
TEST(ParseTime, AcceptsOneOrTwoHourDigitsAndTwoMinuteDigits) {
  const struct {
    const char* text;
    std::optional<int> minutes;
  } cases[] = {
      {"7:05", 425},           {" 07:00 ", 420},
      {"23:59", 1439},         {"0:00", 0},
      {"07:60", std::nullopt}, {"24:00", std::nullopt},
      {"7h00", std::nullopt},  {"", std::nullopt},
      {"7:5", std::nullopt},   {"123:00", std::nullopt},
      {":30", std::nullopt},   {"7:0a", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseTime(c.text), c.minutes) << c.text;
}

// 1450 is 24 × 60 + 10 and stays 24:10, so an end time never reads as earlier than its start.
TEST(FormatTime, PadsAndDoesNotWrapPastMidnight) {
  const struct {
    int minutes;
    const char* text;
  } cases[] = {{425, "07:05"}, {0, "00:00"}, {1450, "24:10"}, {1505, "25:05"}};
  for (const auto& c : cases) EXPECT_EQ(formatTime(c.minutes), c.text);
}

std::vector<std::string> laidOut(const Shift& shift) {
  std::vector<std::string> out;
  for (const auto& p : periodTimes(shift))
    out.push_back(formatTime(p.start) + "-" + formatTime(p.end));
  return out;
}

// The numbers after the start are duration, gap, periods, the period the big break follows, and
// its length. Period 3 ends at 09:25 and the next starts at 09:50: the 25 minutes replace the
// usual 5. Impossible values give an empty list, including a duration so large that three periods
// would overflow a 32-bit int.
TEST(PeriodTimes, FollowTheShiftWithTheBigBreakReplacingTheGap) {
  const struct {
    const char* name;
    Shift shift;
    std::vector<std::string> periods;
  } cases[] = {
      {"default morning",
       {"s", "Manhã", "07:00", 45, 5, 6, 3, 25},
       {"07:00-07:45", "07:50-08:35", "08:40-09:25", "09:50-10:35", "10:40-11:25", "11:30-12:15"}},
      {"big break after the last period",
       {"s", "T", "07:00", 45, 5, 3, 3, 25},
       {"07:00-07:45", "07:50-08:35", "08:40-09:25"}},
      {"big break beyond the last period",
       {"s", "T", "07:00", 45, 5, 3, 7, 25},
       {"07:00-07:45", "07:50-08:35", "08:40-09:25"}},
      {"late start runs past midnight",
       {"s", "N", "23:30", 45, 5, 2, 0, 0},
       {"23:30-24:15", "24:20-25:05"}},
      {"unreadable start", {"s", "X", "7h00", 45, 5, 6, 3, 25}, {}},
      {"no duration", {"s", "X", "07:00", 0, 5, 6, 3, 25}, {}},
      {"no periods", {"s", "X", "07:00", 45, 5, 0, 0, 0}, {}},
      {"absurd duration", {"s", "X", "07:00", 2000000000, 5, 3, 0, 0}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(laidOut(c.shift), c.periods) << c.name;
}

}  // namespace
}  // namespace calvara
