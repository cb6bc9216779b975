// The shifts a school starts with, and the one the calendar page adds.
#pragma once

#include <vector>

#include "core/model/document.h"
#include "core/util/ids.h"

namespace calvara {

// "Manhã" 07:00 and "Tarde" 13:00: six 45-minute periods, 5 minutes apart, 25 minutes of big
// break after the third.
std::vector<Shift> defaultShifts(IdGenerator& ids);

// "Noite" 18:00: five 40-minute periods, 5 minutes apart, no big break.
Shift newNightShift(IdGenerator& ids);

}  // namespace calvara
