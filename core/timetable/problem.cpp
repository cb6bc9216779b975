/*
 * Turns the school document into the engine's problem, writes that problem as JSON and hashes the
 * JSON into the data signature. Days are renumbered by position among the active ones wherever the
 * problem mentions a day, and buildProblem drops or marks entries whose day has no position. The
 * signature goes through the same builder and writer as the engine's text, so a change to either
 * one alters the signatures of unchanged documents too, and timetables already stored would stop
 * matching their data.
 */
#include "core/timetable/problem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

#include "core/model/derived.h"
#include "core/model/period_times.h"
#include "core/util/json_text.h"

namespace calvara {

namespace {

// A whole number written in decimal digits (a leading "-" allowed); none for anything else.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  // from_chars stops at the first character it can't use, so `end` must reach the end of the text:
  // "3a" is refused there. " 3", "+3" and a number too large for int fail through `ec`.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Position among the active days of each document day; −1 for an inactive one.
std::vector<int> dayPositions(const SchoolDocument& doc) {
  std::vector<int> out(doc.days.size(), -1);
  int next = 0;
  for (size_t d = 0; d < doc.days.size(); ++d) {
    // Days active, inactive, active give {0, −1, 1}. These positions must follow the order in
    // which buildProblem lists the names from activeDays.
    if (doc.days[d].active) out[d] = next++;
  }
  return out;
}

// A day outside the document's list is treated like an inactive one, so callers need only one test
// for −1.
int positionOf(const std::vector<int>& positions, int day) {
  return day >= 0 && day < static_cast<int>(positions.size()) ? positions[day] : -1;
}

// One member: texts, integers, numbers and flags as they are, an absent optional as null.
template <class T>
void field(JsonWriter& w, std::string_view key, const T& value) {
  w.key(key);
  w.value(value);
}

// Overload resolution prefers this more specialised template for an optional. The key is written
// even when the value is absent, so an object keeps the same keys in either case.
template <class T>
void field(JsonWriter& w, std::string_view key, const std::optional<T>& value) {
  w.key(key);
  if (value) {
    w.value(*value);
  } else {
    w.null();
  }
}

template <class Body>
void object(JsonWriter& w, Body body) {
  w.beginObject();
  body();
  w.endObject();
}

// `item` must write exactly one JSON value for its element, since nothing else is written between
// the array's start and end.
template <class T, class Item>
void list(JsonWriter& w, std::string_view key, const std::vector<T>& items, Item item) {
  w.key(key);
  w.beginArray();
  for (const auto& x : items) item(x);
  w.endArray();
}

}  // namespace

// Copies the document's tables in their own order, then derives what the engine needs in another
// form: unavailable periods, weekly hours, fixed periods and the reference. The document is only
// read, and entries that can't be expressed in active days are skipped without an error.
EngineProblem buildProblem(const SchoolDocument& doc, ProblemOptions options) {
  EngineProblem p;
  const std::vector<int> positions = dayPositions(doc);
  for (int d : activeDays(doc)) p.days.push_back(doc.days[d].name);

  for (const auto& shift : doc.shifts) {
    EngineShift s{shift.id, shift.name, {}};
    for (const auto& period : periodTimes(shift)) s.periods.push_back({period.start, period.end});
    p.shifts.push_back(std::move(s));
  }
  for (const auto& subject : doc.subjects) {
    p.subjects.push_back({subject.id, subject.name, subject.maxPerDay, subject.doublePeriods,
                          subject.roomId, subject.pref});
  }
  for (const auto& room : doc.rooms) p.rooms.push_back({room.id, room.name, room.capacity});
  for (const auto& cls : doc.classes) p.classes.push_back({cls.id, cls.name, cls.shiftId});

  for (const auto& teacher : doc.teachers) {
    EngineTeacher t{teacher.id, teacher.name, teacher.maxPerWeek, teacher.maxPerDay, {}};
    for (const auto& entry : teacher.unavailable) {
      // "day|shift id|period"; an entry of any other form names no period and is left out.
      std::string_view text = entry;
      size_t first = text.find('|');
      // Without a first bar, `second` takes npos too, so the single test below covers both missing
      // bars. "2|s1|4" has bars at 1 and 4 and gives day 2, shift "s1" and period 4.
      size_t second = first == std::string_view::npos ? first : text.find('|', first + 1);
      if (second == std::string_view::npos || text.find('|', second + 1) != std::string::npos) {
        continue;
      }
      auto day = wholeNumber(text.substr(0, first));
      auto period = wholeNumber(text.substr(second + 1));
      if (!day || !period) continue;
      int position = positionOf(positions, *day);
      if (position < 0) continue;
      // Only the day is renumbered. The shift id and the period go on as written, without being
      // looked up in the shifts.
      t.unavailable.push_back(
          {position, std::string(text.substr(first + 1, second - first - 1)), *period});
    }
    p.teachers.push_back(std::move(t));
  }

  for (const auto& lesson : doc.lessons) {
    int hours = lessonHours(doc, lesson);
    if (hours <= 0) continue;
    const Subject* subject = findSubject(doc, lesson.subjectId);
    std::optional<int> roomHours;
    // Room hours are passed on only for a subject that has a room; otherwise they stay unset and
    // are written as null.
    if (subject && subject->roomId) roomHours = subject->roomHours;
    p.lessons.push_back({lesson.id, lesson.classId, lesson.subjectId, lesson.teacherId.value_or(""),
                         hours, roomHours});
  }

  // Fixed periods in document days first, repeats dropped, then renumbered; entries on days the
  // engine does not know are dropped last, so a repeat is judged on the document's day.
  std::vector<EngineFixed> fixed;
  for (const auto& f : doc.fixed) fixed.push_back({f.lessonId, f.day, f.period});
  if ((options.keepLocked || options.fewestMoves) && doc.timetable) {
    for (const auto& placement : doc.timetable->placements) {
      if (!placement.locked) continue;
      // Fixed entries are single periods, so a locked block of length 2 at period 3 becomes two
      // entries, periods 3 and 4.
      for (int k = 0; k < placement.length; ++k) {
        fixed.push_back({placement.lessonId, placement.day, placement.period + k});
      }
    }
  }
  // The keys view the lesson ids held in `fixed` instead of copying them, so `fixed` must not
  // change while `seen` is in use.
  std::set<std::tuple<std::string_view, int, int>> seen;
  for (const auto& f : fixed) {
    // The first of equal entries stays. The document's own fixed periods come before the locked
    // placements, so a locked period that is also fixed adds nothing.
    if (!seen.emplace(f.lesson, f.day, f.period).second) continue;
    int position = positionOf(positions, f.day);
    if (position >= 0) p.fixed.push_back({f.lesson, position, f.period});
  }

  // Every period of the timetable; one on a day no longer taught is kept as day −1, since it
  // must move all the same.
  if (options.fewestMoves && doc.timetable) {
    // The list is created before the loop, so a timetable without placements still gives an empty
    // reference, which is different from having none.
    p.reference.emplace();
    for (const auto& placement : doc.timetable->placements) {
      for (int k = 0; k < placement.length; ++k) {
        p.reference->push_back(
            {placement.lessonId, positionOf(positions, placement.day), placement.period + k});
      }
    }
  }

  const Rules& rules = doc.rules;
  p.settings.maxPerDayDefault = rules.maxPerDayDefault;
  p.settings.teacherMaxPerDay = rules.teacherMaxPerDay;
  p.settings.teacherMaxPerWeek = rules.teacherMaxPerWeek;
  p.settings.maxGapConsecutive = rules.maxGapConsecutive;
  p.settings.timeLimitSeconds = rules.timeLimit;
  // Rounds up, so 12.2 becomes 13, and clamps before the cast because converting a double beyond
  // int's range is undefined. writeEngineProblem writes the unrounded `timeLimitSeconds` instead
  // of this value.
  p.settings.timeLimit = static_cast<int>(std::clamp(std::ceil(rules.timeLimit), -2e9, 2e9));
  p.settings.seed = rules.seed;
  return p;
}

// The order of the calls is the order of the keys in the text. Since the signature hashes that
// text, renaming, adding or reordering a key changes the signature of every document.
std::string writeEngineProblem(const EngineProblem& p) {
  JsonWriter w;
  w.beginObject();
  list(w, "days", p.days, [&](const std::string& day) { w.value(day); });
  list(w, "shifts", p.shifts, [&](const EngineShift& s) {
    object(w, [&] {
      field(w, "id", s.id);
      field(w, "name", s.name);
      list(w, "periods", s.periods, [&](const EnginePeriod& period) {
        object(w, [&] {
          field(w, "start", period.start);
          field(w, "end", period.end);
        });
      });
    });
  });
  list(w, "subjects", p.subjects, [&](const EngineSubject& s) {
    object(w, [&] {
      field(w, "id", s.id);
      field(w, "name", s.name);
      field(w, "maxPerDay", s.maxPerDay);
      field(w, "double", s.isDouble);
      field(w, "room", s.room);
      field(w, "pref", s.pref);
    });
  });
  list(w, "rooms", p.rooms, [&](const EngineRoom& r) {
    object(w, [&] {
      field(w, "id", r.id);
      field(w, "name", r.name);
      field(w, "capacity", r.capacity);
    });
  });
  list(w, "classes", p.classes, [&](const EngineClass& c) {
    object(w, [&] {
      field(w, "id", c.id);
      field(w, "name", c.name);
      field(w, "shift", c.shift);
    });
  });
  list(w, "teachers", p.teachers, [&](const EngineTeacher& t) {
    object(w, [&] {
      field(w, "id", t.id);
      field(w, "name", t.name);
      field(w, "maxPerWeek", t.maxPerWeek);
      field(w, "maxPerDay", t.maxPerDay);
      list(w, "unavailable", t.unavailable, [&](const EngineUnavailable& u) {
        // An unavailable period is a bare array of day, shift and period, so its meaning rests on
        // the order of these three values.
        w.beginArray();
        w.value(u.day);
        w.value(u.shift);
        w.value(u.period);
        w.endArray();
      });
    });
  });
  list(w, "lessons", p.lessons, [&](const EngineLesson& l) {
    object(w, [&] {
      field(w, "id", l.id);
      field(w, "class", l.classId);
      field(w, "subject", l.subjectId);
      field(w, "teacher", l.teacherId);
      field(w, "hours", l.hours);
      field(w, "roomHours", l.roomHours);
    });
  });
  auto lessonPeriod = [&](const EngineFixed& f) {
    object(w, [&] {
      field(w, "lesson", f.lesson);
      field(w, "day", f.day);
      field(w, "period", f.period);
    });
  };
  list(w, "fixed", p.fixed, lessonPeriod);
  const EngineSettings& s = p.settings;
  w.key("settings");
  object(w, [&] {
    field(w, "maxPerDayDefault", s.maxPerDayDefault);
    field(w, "teacherMaxPerDay", s.teacherMaxPerDay);
    field(w, "teacherMaxPerWeek", s.teacherMaxPerWeek);
    field(w, "maxGapConsecutive", s.maxGapConsecutive);
    field(w, "timeLimit", s.timeLimitSeconds);
    field(w, "seed", s.seed);
  });
  // Unlike an absent optional member, an absent reference leaves out the key altogether instead of
  // writing null.
  if (p.reference) list(w, "reference", *p.reference, lessonPeriod);
  w.endObject();
  return w.take();
}

uint32_t fnv1aUtf16(std::string_view utf8) {
  uint32_t hash = 2166136261u;
  auto step = [&](uint32_t unit) {
    // Takes in a whole code unit at a time, not its bytes. For ASCII text this equals the usual
    // bytewise hash; for other text it doesn't. The multiplication wraps modulo 2^32, as unsigned
    // arithmetic does.
    hash ^= unit;
    hash *= 16777619u;
  };
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    uint32_t c = s[i];
    // The lead byte tells the length of the sequence. For "é", bytes C3 A9, the length is 2: C3
    // keeps its low five bits, 3, and joining the six bits of A9 gives the single unit E9.
    size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the text is shortened, so the loop below doesn't read past
    // the last byte.
    if (i + length > n) length = n - i;
    if (length == 2) c &= 0x1F;
    if (length == 3) c &= 0x0F;
    if (length == 4) c &= 0x07;
    for (size_t k = 1; k < length; ++k) c = (c << 6) | (s[i + k] & 0x3F);
    i += length;
    if (c >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600; its upper bits give the unit D83D and its lower ten bits
      // give DE00.
      c -= 0x10000;
      step(0xD800 + (c >> 10));
      step(0xDC00 + (c & 0x3FF));
    } else {
      step(c);  // lone surrogates kept as WTF-8 give their own unit
    }
  }
  return hash;
}

std::string computeDataSignature(const SchoolDocument& doc) {
  // `fewestMoves` stays false as well, so neither locks nor a reference enter the hash, while the
  // document's own fixed periods do.
  EngineProblem problem = buildProblem(doc, {.keepLocked = false});
  // Both forms of the time limit are cleared, though only the seconds reach the text. Changing how
  // long or with which seed the engine runs thus leaves the signature as it was.
  problem.settings.timeLimit = 0;
  problem.settings.timeLimitSeconds = 0;
  problem.settings.seed = 0;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", fnv1aUtf16(writeEngineProblem(problem)));
  return hex;
}

}  // namespace calvara
