/*
 * Fills in shift records from fixed times and lengths, taking a new id for each from the caller's
 * generator. Nothing is stored here: the caller puts the returned shifts into a document.
 */
#include "core/model/shift_defaults.h"

namespace calvara {

namespace {

Shift daytimeShift(IdGenerator& ids, std::string name, std::string start) {
  return Shift{.id = ids.newId(),
               .name = std::move(name),
               .start = std::move(start),
               .duration = 45,
               .gap = 5,
               .periods = 6,
               .bigBreakAfter = 3,
               .bigBreakDuration = 25};
}

}  // namespace

std::vector<Shift> defaultShifts(IdGenerator& ids) {
  std::vector<Shift> shifts;
  // Separate statements fix the order: "Manhã" takes its id before "Tarde".
  shifts.push_back(daytimeShift(ids, "Manhã", "07:00"));
  shifts.push_back(daytimeShift(ids, "Tarde", "13:00"));
  return shifts;
}

Shift newNightShift(IdGenerator& ids) {
  return Shift{.id = ids.newId(),
               .name = "Noite",
               .start = "18:00",
               .duration = 40,
               .gap = 5,
               .periods = 5,
               .bigBreakAfter = 0,
               .bigBreakDuration = 0};
}

}  // namespace calvara
