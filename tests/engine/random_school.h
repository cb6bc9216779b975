// Seeded random engine problems of varied shape (shifts, availability, rooms, doubles, fixed
// entries, lessons without a teacher) for the property test and the process tests.
#pragma once

#include <random>
#include <string>

#include "tiny_school.h"

namespace calvara::test {

// Builds an engine problem directly as JSON through TinySchool, with no document behind it. Rooms,
// subjects and teachers come first because lessons refer to them by number. The draws share one
// generator started from the seed, so a new draw alters the later ones. Blocked and fixed days
// stay within the days taught, but a class may still ask for more periods than its shift has.
inline TinySchool randomSchool(uint32_t seed, int maxClasses = 6) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
  const int days = pick(3, 6), periods = pick(4, 7);
  TinySchool s(days, periods, pick(-1, periods - 2));
  const bool twoShifts = pick(0, 1);
  if (twoShifts) {
    Json ps = Json::array();
    // The bound is drawn anew on each pass: three periods are certain, a fourth follows about
    // three times in four, a fifth then half the time and a sixth one time in four.
    for (int p = 0; p < pick(3, 6); ++p)
      ps.push_back({{"start", 780 + 50 * p}, {"end", 825 + 50 * p}});
    s.json()["shifts"].push_back({{"id", "T"}, {"name", "Tarde"}, {"periods", ps}});
  }
  const int rooms = pick(0, 2);
  for (int r = 0; r < rooms; ++r) s.room("R" + std::to_string(r), pick(1, 2));
  const int subjects = pick(3, 7);
  for (int k = 0; k < subjects; ++k) {
    Json room =
        rooms > 0 && pick(0, 3) == 0 ? Json("R" + std::to_string(pick(0, rooms - 1))) : Json();
    Json maxPerDay = pick(0, 2) == 0 ? Json(pick(1, 3)) : Json();
    const char* prefs[] = {"none", "early", "late"};
    s.subject("S" + std::to_string(k), pick(0, 2) == 0, room, maxPerDay, prefs[pick(0, 2)]);
  }
  const int classes = pick(1, maxClasses), teachers = pick(2, 2 + classes * 2);
  for (int t = 0; t < teachers; ++t) {
    Json un = Json::array();
    for (int k = pick(0, 6); k > 0; --k)
      un.push_back({pick(0, days - 1), "M", pick(0, periods - 1)});
    s.teacher("P" + std::to_string(t), un, pick(0, 5) == 0 ? Json(pick(4, 20)) : Json(),
              pick(0, 5) == 0 ? Json(pick(2, 5)) : Json());
  }
  int lessonId = 0;
  for (int c = 0; c < classes; ++c) {
    std::string shift = twoShifts && pick(0, 1) ? "T" : "M";
    std::string cid = "C" + std::to_string(c);
    s.cls(cid, shift);
    int load = 0, target = pick(days * 2, days * periods);
    // Subjects are taken in order, so the first lesson is C0 / S0 for every seed; the message
    // expected in process_test.cpp relies on it.
    for (int k = 0; k < subjects && load < target; ++k) {
      int hours = std::min(pick(1, 6), target - load);
      load += hours;
      std::string lid = "L" + std::to_string(lessonId++);
      // Drawn without regard to hours or to whether the subject has a room, so a lesson of 1
      // period may ask for 4 special ones.
      Json roomHours = pick(0, 2) == 0 ? Json(pick(0, 4)) : Json();
      // Now and then a lesson without a teacher: the problem allows it.
      std::string teacher = pick(0, 7) == 0 ? "" : "P" + std::to_string(pick(0, teachers - 1));
      s.lesson(lid, cid, "S" + std::to_string(k), teacher, hours, roomHours);
      // Period 3 exists in every morning, which has at least 4 periods, but not in an afternoon of
      // three.
      if (pick(0, 4) == 0) s.fixed(lid, pick(0, days - 1), pick(0, 3));
    }
  }
  s.setting("seed", static_cast<int>(seed));
  return s;
}

}  // namespace calvara::test
