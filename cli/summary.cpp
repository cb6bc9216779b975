#include "summary.h"

#include "core/timetable/checker.h"

namespace calvara::cli {

std::string summaryLine(const SchoolDocument& doc, const Timetable& timetable,
                        std::size_t conflicts) {
  const PlacedCount count = placedCount(doc, timetable.placements.get());
  return std::to_string(count.placed) + "/" + std::to_string(count.total) + ", " +
         std::to_string(conflicts) + " conflito(s), " + std::to_string(timetable.unplaced.size()) +
         " bloco(s) por colocar";
}

}  // namespace calvara::cli
