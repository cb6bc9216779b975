// The one shift of a school imported from FET: its periods are FET's hours less the breaks
// taken on every day, and its clock times come from the hours' names where these are times
// ("08:00", "07:30 - 08:15", "L1 07:30-08:10"), fitted to a start, a length, a gap and one big
// break; where they are not, the shift gets plain times and the report says so.
#pragma once

#include <string>
#include <vector>

#include "core/model/document.h"
#include "import/fet_import.h"

namespace calvara {

struct FetShiftTimes {
  Shift shift;         // without id
  int longestGap = 0;  // minutes between two periods, the big break left out
  std::vector<FetReportLine> notes;
};

// `hours` are FET's hour names; `isBreak[h]` tells the hours left out as breaks.
FetShiftTimes fetShiftTimes(const std::vector<std::string>& hours,
                            const std::vector<bool>& isBreak);

}  // namespace calvara
