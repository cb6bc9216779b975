/*
 * Builds the Timetable record from one engine result, taking statistics and the reference first,
 * then the data signature, then the placements and the unplaced lessons. The engine numbers days
 * by their position among the active ones, so `doc` must have the same active days as when the
 * problem was built, or positions would land on other days. Nothing is refused here: a position
 * out of range is passed on as day −1.
 */
#include "core/timetable/intake.h"

#include <cstdio>

#include "core/model/derived.h"
#include "core/model/document_format.h"
#include "core/timetable/problem.h"
#include "core/util/text.h"

namespace calvara {

std::string isoUtcMillis(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Flooring rounds towards the past, so even a time before 1970 gives milliseconds from 0 to 999
  // and a clock time within its day.
  auto millis = floor<milliseconds>(time);
  auto day = floor<days>(millis);
  year_month_day date{day};
  hh_mm_ss clock{millis - day};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                int(clock.minutes().count()), int(clock.seconds().count()),
                int(clock.subseconds().count()));
  return buf;
}

Timetable timetableFromResult(const SchoolDocument& doc, const EngineResult& result,
                              std::chrono::system_clock::time_point now) {
  Timetable t;
  t.generatedAt = isoUtcMillis(now);
  if (result.stats) {
    const EngineStats& s = *result.stats;
    t.engine = firstChars(s.engine.value_or(""), kMaxTextChars);
    t.seconds = s.seconds.value_or(0);
    t.provenMinimum = s.minimumUnplacedProven.value_or(false);
    t.stoppedByUser = s.stoppedByUser.value_or(false);
    t.classGaps = s.classGaps.value_or(0);
    t.teacherGaps = s.teacherGaps;
    t.teacherGapsLowerBound = s.teacherGapsLowerBound;
    // The engine counts moves only against a reference: the timetable the problem was built
    // with, kept with the least the engine proved.
    if (s.moved && doc.timetable) {
      // Date and placements are copied from the document's present timetable; only the two
      // statistics come from the result.
      t.reference = TimetableReference{.generatedAt = doc.timetable->generatedAt,
                                       .leastMoves = s.movesLowerBound.value_or(0),
                                       .movesProven = s.movesProven.value_or(false),
                                       .placements = doc.timetable->placements};
    }
  }
  t.dataSignature = computeDataSignature(doc);

  const std::vector<int> active = activeDays(doc);
  std::vector<Placement> placements;
  placements.reserve(result.placements.size());
  for (const auto& p : result.placements) {
    // With document days 0 and 2 active, position 1 becomes day 2, while position 2 is out of
    // range and becomes −1.
    int day = p.day >= 0 && p.day < static_cast<int>(active.size()) ? active[p.day] : -1;
    placements.push_back({p.lesson, day, p.period, p.length, p.fixed, p.room.value_or(false)});
  }
  t.placements = std::move(placements);
  std::vector<UnplacedLesson> unplaced;
  // The engine's texts are cut to what a file may hold, so the school opens again once saved.
  for (const auto& u : result.unplaced) {
    unplaced.push_back({u.lesson, u.length, std::string(firstChars(u.message, kMaxTextChars))});
  }
  t.unplaced = std::move(unplaced);
  return t;
}

}  // namespace calvara
