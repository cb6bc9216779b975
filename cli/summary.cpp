/*
 * Puts a timetable result into words for the terminal, with reportRefused reusing summaryLine and
 * passing its number of findings as the conflict count.
 */
#include "summary.h"

#include <iostream>

#include "core/timetable/checker.h"

namespace calvara::cli {

std::string summaryLine(const SchoolDocument& doc, const Timetable& timetable,
                        std::size_t conflicts) {
  const PlacedCount count = placedCount(doc, timetable.placements.get());
  // Counts of 118 and 120, no conflicts and 2 unplaced blocks read "118/120, 0 conflito(s), 2
  // bloco(s) por colocar".
  return std::to_string(count.placed) + "/" + std::to_string(count.total) + ", " +
         std::to_string(conflicts) + " conflito(s), " + std::to_string(timetable.unplaced.size()) +
         " bloco(s) por colocar";
}

int reportRefused(const SchoolDocument& doc, const RunIntake& intake) {
  std::cerr << intake.notice.title << ": " << intake.notice.message << "\n";
  for (const TimetableFinding& f : intake.findings) std::cout << f.message << "\n";
  // The timetable is optional, so it is tested before it is dereferenced.
  if (intake.timetable) {
    std::cout << summaryLine(doc, *intake.timetable, intake.findings.size()) << "\n";
  }
  return 1;
}

}  // namespace calvara::cli
