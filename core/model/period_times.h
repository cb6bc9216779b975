// Clock times of a shift's periods, in whole minutes since midnight.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"

namespace calvara {

struct PeriodTime {
  int start = 0;
  int end = 0;
  bool operator==(const PeriodTime&) const = default;
};

// "h:mm" or "hh:mm" (surrounding blanks ignored) as minutes; none for anything else, hours
// above 23 or minutes above 59.
std::optional<int> parseTime(std::string_view text);

// "HH:MM" with at least two digits each; 1440 and more are not wrapped (1450 → "24:10").
std::string formatTime(int minutes);

// The periods of a shift; empty when its start does not parse, its duration is not positive or it
// has no periods. The big break replaces the gap after period `bigBreakAfter`. Times beyond the
// range of int (absurd durations) also give an empty list.
std::vector<PeriodTime> periodTimes(const Shift& shift);

}  // namespace calvara
