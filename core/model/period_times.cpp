/*
 * Converts between "HH:MM" texts and minutes from midnight, and lays out a shift's periods on that
 * scale. periodTimes reads the start through parseTime and gives an empty list for a shift it
 * cannot lay out, which callers must check before taking the first or last period.
 */
#include "core/model/period_times.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "core/util/text.h"

namespace calvara {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int> parseTime(std::string_view text) {
  std::string_view t = trimText(text);
  size_t colon = t.find(':');
  // Demands one or two characters before the colon and exactly two after, so "7:05" passes and
  // "7:5" does not. The length test also keeps the minute indexes below in range.
  if (colon == std::string_view::npos || colon < 1 || colon > 2 || t.size() != colon + 3) {
    return std::nullopt;
  }
  int hours = 0;
  for (size_t i = 0; i < colon; ++i) {
    if (!isDigit(t[i])) return std::nullopt;
    hours = hours * 10 + (t[i] - '0');
  }
  if (!isDigit(t[colon + 1]) || !isDigit(t[colon + 2])) return std::nullopt;
  int minutes = (t[colon + 1] - '0') * 10 + (t[colon + 2] - '0');
  if (hours > 23 || minutes > 59) return std::nullopt;
  return hours * 60 + minutes;
}

std::string formatTime(int minutes) {
  // Floor division, so a negative value still gives whole hours rounded down.
  int hours = minutes >= 0 ? minutes / 60 : -((-minutes + 59) / 60);
  // For -30 the hours are -1 and the rest is 30, so the minutes part never goes negative.
  int rest = minutes - hours * 60;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", hours, rest);
  return buf;
}

std::vector<PeriodTime> periodTimes(const Shift& shift) {
  std::vector<PeriodTime> out;
  auto start = parseTime(shift.start);
  if (!start || shift.duration <= 0 || shift.periods < 1) return out;
  // 64-bit steps: durations far beyond a day must not overflow; such a shift has no times.
  std::int64_t current = *start;
  for (int n = 1; n <= shift.periods; ++n) {
    std::int64_t end = current + shift.duration;
    if (end > std::numeric_limits<int>::max() || current < std::numeric_limits<int>::min()) {
      return {};
    }
    out.push_back({static_cast<int>(current), static_cast<int>(end)});
    bool bigBreak = shift.bigBreakAfter > 0 && n == shift.bigBreakAfter;
    // The big break replaces the ordinary gap instead of adding to it: a 45-minute period from
    // 08:40 with a 25-minute break is followed by one at 09:50.
    current += std::int64_t{shift.duration} + (bigBreak ? shift.bigBreakDuration : shift.gap);
  }
  return out;
}

}  // namespace calvara
