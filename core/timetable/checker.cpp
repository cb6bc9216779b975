/*
 * Judges where lessons are placed in the week against the document's rules and reports each breach
 * as a finding. The constructor resolves the document's ids to indexes once, so that check() can
 * work with integers: it tests each placement alone, marks the periods it takes in a Tally, and
 * then compares the Tally's counts with room capacities, daily maxima and weekly hours. The
 * checker keeps pointers and string views into the document, which must outlive it and stay
 * unchanged. The functions at the end count placed, missing and idle periods without a checker.
 */
#include "core/timetable/checker.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>

#include "core/model/derived.h"
#include "core/model/period_times.h"

namespace calvara {

namespace {

// Of records with the same id the first wins, since emplace leaves an existing entry alone. The
// keys are views of the ids in the list, so the map must not outlive it.
template <class T>
std::unordered_map<std::string_view, int> firstIndexById(const CowVector<T>& list) {
  std::unordered_map<std::string_view, int> out;
  out.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) out.emplace(list[i].id, static_cast<int>(i));
  return out;
}

int lookup(const std::unordered_map<std::string_view, int>& map, std::string_view id) {
  auto it = map.find(id);
  return it == map.end() ? -1 : it->second;
}

// The empty periods between the first and the last taken one of each row (bit k: period k).
int gapsIn(const std::vector<uint64_t>& rows) {
  int gaps = 0;
  for (uint64_t row : rows) {
    // An empty row has no first or last period; counting its zeros would give 64 and a wrong
    // result.
    if (row == 0) continue;
    // Periods 0, 2 and 3 make the row 1101 in binary: first 0, last 3, a span of 4 less 3 taken,
    // so one gap.
    const int first = std::countr_zero(row), last = 63 - std::countl_zero(row);
    gaps += last - first + 1 - std::popcount(row);
  }
  return gaps;
}

// The whole text as an int written the way std::to_string writes it (no leading zeros, no
// "+"), since an unavailable entry matches only the exact text "day|shift|period".
std::optional<int> canonicalInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Writing the value back catches what from_chars lets through: "07" reads as 7 and "-0" as 0,
  // and neither text comes back the same.
  if (std::to_string(value) != text) return std::nullopt;
  return value;
}

// Rounds up, for a positive b: 7 by 3 gives 9 / 3 = 3, and -7 by 3 gives -(7 / 3) = -2.
int ceilDiv(int a, int b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

std::string nameOr(const std::string* name) { return name ? *name : std::string("?"); }

}  // namespace

std::string dayName(const SchoolDocument& doc, int day) {
  if (day < 0 || day >= static_cast<int>(doc.days.size())) return "?";
  return doc.days[day].name;
}

std::string lessonLabel(const SchoolDocument& doc, const Lesson& lesson) {
  const SchoolClass* cls = findClass(doc, lesson.classId);
  const Subject* subject = findSubject(doc, lesson.subjectId);
  return nameOr(cls ? &cls->name : nullptr) + " / " + nameOr(subject ? &subject->name : nullptr);
}

bool inSpecialRoom(const SchoolDocument& doc, const Placement& placement) {
  auto lesson = std::find_if(doc.lessons.begin(), doc.lessons.end(),
                             [&](const Lesson& l) { return l.id == placement.lessonId; });
  if (lesson == doc.lessons.end()) return false;
  return inSpecialRoom(findSubject(doc, lesson->subjectId), placement);
}

bool inSpecialRoom(const Subject* subject, const Placement& placement) {
  // A placement that does not say is taken to be in the room, provided the subject has one.
  return subject && subject->roomId && placement.inRoom.value_or(true);
}

TimetableChecker::TimetableChecker(const SchoolDocument& doc) : doc_(doc) {
  auto classIds = firstIndexById(doc.classes);
  auto subjectIds = firstIndexById(doc.subjects);
  auto teacherIds = firstIndexById(doc.teachers);
  auto shiftIds = firstIndexById(doc.shifts);
  lessonIds_ = firstIndexById(doc.lessons);

  // Shifts are laid end to end on one axis of periods. With shifts of 6 and 5 periods the offsets
  // are 0 and 6 and the total 11, so offset + period names a period of the whole day;
  // shiftPeriod() reverses it.
  for (const auto& shift : doc.shifts) {
    ShiftInfo info;
    info.offset = totalPeriods_;
    for (const auto& p : periodTimes(shift)) {
      info.starts.push_back(p.start);
      info.ends.push_back(p.end);
    }
    totalPeriods_ += static_cast<int>(info.starts.size());
    maxPeriods_ = std::max(maxPeriods_, static_cast<int>(info.starts.size()));
    shifts_.push_back(std::move(info));
  }

  for (const auto& day : doc.days) {
    dayActive_.push_back(day.active);
    if (day.active) ++activeDayCount_;
  }

  // The plan column of each class and the first plan row of each subject, so that the weekly
  // periods of every lesson (lessonHours) come without a search per lesson.
  std::vector<const PlanColumn*> columns;
  for (const auto& cls : doc.classes) columns.push_back(planColumnFor(doc, cls));
  std::unordered_map<std::string_view, const PlanRow*> rows;
  // When a subject has several plan rows, emplace keeps the first.
  for (const auto& row : doc.plan.rows) rows.emplace(row.subjectId, &row);

  std::unordered_map<std::string_view, int> roomKeyIds;
  lessons_.reserve(doc.lessons.size());
  for (const auto& lesson : doc.lessons) {
    LessonInfo info;
    // Lessons sharing an id all point to the first of them, under whose index resolve() puts their
    // placements. The lookup cannot fail, as the map was built from this same list.
    info.canonical = lessonIds_.at(lesson.id);
    info.cls = lookup(classIds, lesson.classId);
    info.subject = lookup(subjectIds, lesson.subjectId);
    if (lesson.teacherId) info.teacher = lookup(teacherIds, *lesson.teacherId);
    if (info.cls >= 0) info.shift = lookup(shiftIds, doc.classes[info.cls].shiftId);
    // Hours set on the lesson itself beat the plan, even when they are 0.
    if (lesson.hoursOverride) {
      info.hours = *lesson.hoursOverride;
    } else if (info.cls >= 0 && columns[info.cls]) {
      auto row = rows.find(lesson.subjectId);
      if (row != rows.end()) {
        const std::optional<int>* h = row->second->hours.find(columns[info.cls]->id);
        // A plan row without a cell for this column, or with an empty one, means 0 hours.
        info.hours = h && *h ? **h : 0;
      }
    }
    if (info.subject >= 0) {
      const Subject& subject = doc.subjects[info.subject];
      if (subject.roomId) {
        // Each distinct room id gets one key, in the order first met, so subjects sharing a room
        // add to the same counts.
        auto [it, added] = roomKeyIds.emplace(*subject.roomId, static_cast<int>(roomKeys_.size()));
        if (added) {
          auto room = std::find_if(doc.rooms.begin(), doc.rooms.end(),
                                   [&](const Room& r) { return r.id == *subject.roomId; });
          // An id without a room record still gets a key, with a null room: its periods count
          // towards the lesson's room hours, but there is no capacity to compare.
          roomKeys_.push_back({room == doc.rooms.end() ? nullptr : &*room});
        }
        info.roomKey = it->second;
        // As roomPeriods computes it.
        info.roomPeriods =
            subject.roomHours ? std::min(std::max(*subject.roomHours, 0), info.hours) : info.hours;
      }
    }
    lessons_.push_back(info);
  }

  for (size_t t = 0; t < doc.teachers.size(); ++t) {
    for (const auto& entry : doc.teachers[t].unavailable) {
      std::string_view text = entry;
      // Cutting at the first and the last bar keeps a shift id that itself holds bars whole:
      // "2|a|b|3" is day 2, shift "a|b", period 3.
      size_t first = text.find('|');
      size_t last = text.rfind('|');
      if (first == std::string_view::npos || first == last) continue;
      auto day = canonicalInt(text.substr(0, first));
      auto period = canonicalInt(text.substr(last + 1));
      int shift = lookup(shiftIds, text.substr(first + 1, last - first - 1));
      // Entries that cannot be read or name an unknown shift are left out without a finding.
      if (!day || !period || *period < 0 || shift < 0) continue;
      unavailable_.emplace_back(static_cast<int>(t), *day, shift, *period);
    }
  }
  // unavailable() uses a binary search, which needs this order.
  std::sort(unavailable_.begin(), unavailable_.end());
}

int TimetableChecker::lessonIndex(std::string_view lessonId) const {
  return lookup(lessonIds_, lessonId);
}

// An unknown lesson id becomes index -1 and the placement is kept, so that ownFindings() can
// report it.
CheckedPlacement TimetableChecker::resolve(const Placement& p) const {
  return {lessonIndex(p.lessonId), p.day, p.period, p.length, p.inRoom};
}

std::vector<CheckedPlacement> TimetableChecker::resolve(std::span<const Placement> list) const {
  std::vector<CheckedPlacement> out;
  out.reserve(list.size());
  // One result per placement in the same order, so an index into the result is also one into the
  // input.
  for (const auto& p : list) out.push_back(resolve(p));
  return out;
}

bool TimetableChecker::inSpecialRoom(const CheckedPlacement& p) const {
  if (p.lesson < 0 || lessons_[p.lesson].roomKey < 0) return false;
  return p.inRoom.value_or(true);
}

// The index must be that of a known lesson; an unknown class or subject only shows as "?".
std::string TimetableChecker::label(int lesson) const {
  const LessonInfo& info = lessons_[lesson];
  return nameOr(info.cls >= 0 ? &doc_.classes[info.cls].name : nullptr) + " / " +
         nameOr(info.subject >= 0 ? &doc_.subjects[info.subject].name : nullptr);
}

bool TimetableChecker::unavailable(int teacher, int day, int shift, int period) const {
  return std::binary_search(unavailable_.begin(), unavailable_.end(),
                            std::make_tuple(teacher, day, shift, period));
}

// Says whether the placement can be counted at all. The day is not looked at, since a lesson on a
// wrong day still occupies its class and teacher.
bool TimetableChecker::takesPeriods(const CheckedPlacement& p) const {
  if (p.lesson < 0) return false;
  const LessonInfo& info = lessons_[p.lesson];
  if (info.cls < 0 || info.shift < 0) return false;
  const int64_t periodCount = static_cast<int64_t>(shifts_[info.shift].starts.size());
  // The sum is made in 64 bits because a huge period plus a length could overflow an int. In a
  // shift of 6, a double at period 4 fits (4 + 2 = 6) and one at 5 does not.
  return p.length >= 1 && p.length <= 2 && p.period >= 0 &&
         int64_t{p.period} + p.length <= periodCount;
}

// Appends what is wrong with the placement by itself and returns whether its periods can be
// marked. False stops the caller before it uses a missing class or shift, or a period outside the
// shift, as an index.
bool TimetableChecker::ownFindings(const CheckedPlacement& p, std::vector<OwnFinding>& out) const {
  if (p.lesson < 0) {
    out.push_back({kUnknownStep, "unknown", "Aula de uma atribuição que já não existe."});
    return false;
  }
  const LessonInfo& info = lessons_[p.lesson];
  if (info.cls < 0 || info.shift < 0) {
    out.push_back({kUnknownStep, "unknown", label(p.lesson) + ": turma ou turno inexistente."});
    return false;
  }
  const int docDays = static_cast<int>(doc_.days.size());
  // Made only now, because place() reads the shift's name and the shift is known to exist from
  // here on.
  const std::string where = place(p.day, info.shift, p.period);
  // A wrong day is reported without returning, so the clashes on that day are found too.
  if (p.day < 0 || p.day >= docDays || !dayActive_[p.day]) {
    out.push_back(
        {kDayStep, "day", label(p.lesson) + ": aula num dia não lectivo (" + where + ")."});
  }
  if (!takesPeriods(p)) {
    out.push_back(
        {kPeriodStep, "period", label(p.lesson) + ": tempo fora do turno (" + where + ")."});
    return false;
  }
  const ShiftInfo& shift = shifts_[info.shift];
  // The next period may be read because takesPeriods() has shown that both halves fit. If the
  // first ends at 50 and the second starts at 65, the gap of 15 is reported under a limit of 10.
  if (p.length == 2 &&
      shift.starts[p.period + 1] - shift.ends[p.period] > doc_.rules.maxGapConsecutive) {
    out.push_back({kDoubleStep, "double",
                   label(p.lesson) + ": tempo duplo atravessa um intervalo (" + where + ")."});
  }
  // Only an explicit true is a mistake here; an absent flag just means the subject's room, if it
  // has one.
  if (p.inRoom.value_or(false) && (info.subject < 0 || !doc_.subjects[info.subject].roomId)) {
    out.push_back({kRoomFlagStep, "room_flag",
                   label(p.lesson) + ": marcada numa sala especial que a disciplina não tem (" +
                       where + ")."});
  }
  return true;
}

int TimetableChecker::dayMaximum(int lesson) const {
  const LessonInfo& info = lessons_[lesson];
  const Subject* subject = info.subject >= 0 ? &doc_.subjects[info.subject] : nullptr;
  int maximum = subject && subject->maxPerDay ? *subject->maxPerDay : doc_.rules.maxPerDayDefault;
  // The limit is raised to what an even spread needs: 12 hours over 5 active days take ceil(12 /
  // 5) = 3 a day, so a maximum of 2 becomes 3. The inner max avoids a division by zero when no day
  // is active.
  return std::max(maximum, ceilDiv(info.hours, std::max(activeDayCount_, 1)));
}

int TimetableChecker::teacherDayMaximum(int teacher) const {
  return doc_.teachers[teacher].maxPerDay.value_or(doc_.rules.teacherMaxPerDay);
}

std::string TimetableChecker::dayOf(int day) const {
  return day >= 0 && day < static_cast<int>(doc_.days.size()) ? doc_.days[day].name
                                                              : std::string("dia inexistente");
}

// Periods count from 0 inside and from 1 in the text; a negative period is left out of it.
std::string TimetableChecker::place(int day, int shift, int period) const {
  std::string out = dayOf(day) + ", " + doc_.shifts[shift].name;
  if (period >= 0) out += ", " + std::to_string(period + 1) + ".º tempo";
  return out;
}

// Takes the last shift whose offset is not beyond the slot. With offsets 0 and 6, slot 8 is period
// 2 of shift 1. A shift without periods shares its successor's offset and is passed over, as it
// should be.
std::pair<int, int> TimetableChecker::shiftPeriod(int slot) const {
  int shift = 0;
  while (shift + 1 < static_cast<int>(shifts_.size()) && shifts_[shift + 1].offset <= slot) ++shift;
  return {shift, slot - shifts_[shift].offset};
}

// This and the message builders after it put a breach into words and test nothing; the caller has
// already found it.
std::string TimetableChecker::classClash(int cls, int day, int period) const {
  return "A turma " + doc_.classes[cls].name + " tem duas aulas no mesmo tempo (" + dayOf(day) +
         ", " + std::to_string(period + 1) + ".º tempo).";
}

std::string TimetableChecker::teacherClash(int teacher, int day, int shift, int period) const {
  return doc_.teachers[teacher].name + " está em duas turmas ao mesmo tempo (" +
         place(day, shift, period) + ").";
}

std::string TimetableChecker::unavailableClash(int teacher, int day, int shift, int period) const {
  return doc_.teachers[teacher].name + " tem aula num tempo em que está indisponível (" +
         place(day, shift, period) + ").";
}

std::string TimetableChecker::roomOver(const Room& room, int count, int day, int shift,
                                       int period) const {
  return "A sala " + room.name + " tem " + std::to_string(count) + " turmas ao mesmo tempo (" +
         place(day, shift, period) + "; lotação " + std::to_string(room.capacity) + ").";
}

std::string TimetableChecker::dayOver(int lesson, int count, int day) const {
  return label(lesson) + ": " + std::to_string(count) + " tempos no mesmo dia (" + dayOf(day) +
         ", máximo " + std::to_string(dayMaximum(lesson)) + ").";
}

std::string TimetableChecker::teacherDayOver(int teacher, int day, int count) const {
  return doc_.teachers[teacher].name + ": " + std::to_string(count) + " tempos em " + dayOf(day) +
         " (máximo " + std::to_string(teacherDayMaximum(teacher)) + ").";
}

std::string TimetableChecker::excess(int lesson, int placed) const {
  return label(lesson) + ": " + std::to_string(placed) + " tempos no horário, mas só tem " +
         std::to_string(lessons_[lesson].hours) + ".";
}

std::string TimetableChecker::roomExcess(int lesson, int periods) const {
  return label(lesson) + ": " + std::to_string(periods) +
         " tempos na sala especial, mas a disciplina só precisa de " +
         std::to_string(lessons_[lesson].roomPeriods) + ".";
}

// What one check counts while it walks the placements, and the findings in the order found.
struct TimetableChecker::Tally {
  // Reads the placements once before anything is counted, because the arrays are sized by the
  // number of different days. Days outside the document get slots of their own, so that clashes on
  // them are counted without indexing out of range.
  Tally(const TimetableChecker& checker, std::span<const CheckedPlacement> placements,
        std::vector<uint64_t>* positionsOut)
      : docDays(static_cast<int>(checker.doc_.days.size())), positions(positionsOut) {
    for (const auto& p : placements) {
      if (p.lesson >= 0 && (p.day < 0 || p.day >= docDays) &&
          std::find(extraDays.begin(), extraDays.end(), p.day) == extraDays.end()) {
        extraDays.push_back(p.day);
      }
    }
    slots = docDays + static_cast<int>(extraDays.size());
    const size_t lessonCount = checker.lessons_.size();
    const size_t teacherCount = checker.doc_.teachers.size();
    // A class belongs to one shift, so the longest shift is room enough for its day. Teachers and
    // rooms can serve several shifts and need a cell for each period of the whole day.
    classTaken.resize(checker.doc_.classes.size() * slots * checker.maxPeriods_);
    teacherTaken.resize(teacherCount * slots * checker.totalPeriods_);
    roomCount.resize(checker.roomKeys_.size() * slots * checker.totalPeriods_);
    lessonDay.resize(lessonCount * slots);
    teacherDay.resize(teacherCount * slots);
    lessonTotal.resize(lessonCount);
    lessonSpecial.resize(lessonCount);
  }

  // Day slots: the document's days first, then any other day a placement names.
  int slotOf(int day) const {
    // With 5 document days and extra days 7 and -1, day -1 gets slot 6. A day the constructor did
    // not collect would land past the last slot.
    if (day >= 0 && day < docDays) return day;
    return docDays +
           static_cast<int>(std::find(extraDays.begin(), extraDays.end(), day) - extraDays.begin());
  }

  void add(uint64_t where, const char* code, std::string message,
           std::vector<FindingCell> cells = {}) {
    findings.push_back({code, std::move(message), std::move(cells)});
    // Pushed together with the finding, so that both lists have the same length and order.
    if (positions) positions->push_back(where);
  }

  int docDays;
  std::vector<int> extraDays;
  int slots = 0;
  std::vector<uint8_t> classTaken, teacherTaken;  // per (class|teacher, slot, period)
  std::vector<int> roomCount;                     // per (room key, slot, period)
  std::vector<int> lessonDay, teacherDay;         // periods per (lesson|teacher, slot)
  std::vector<int> lessonTotal, lessonSpecial;    // periods per lesson, in its special room
  struct Seen {
    size_t index;  // into the counts
    uint64_t where;
    int day, period;
  };
  // The counts in the order first seen, which is the order of their findings.
  std::vector<Seen> roomOrder, lessonDayOrder, teacherDayOrder;
  std::vector<TimetableFinding> findings;
  std::vector<uint64_t>* positions;
};

std::vector<TimetableFinding> TimetableChecker::check(std::span<const CheckedPlacement> placements,
                                                      std::vector<uint64_t>* positions) const {
  Tally tally(*this, placements, positions);
  std::vector<OwnFinding> own;
  for (size_t i = 0; i < placements.size(); ++i) {
    // The own rules come first, since checkClashes() indexes arrays by class, shift and period
    // without testing them again.
    if (checkOwnRules(i, placements[i], own, tally)) checkClashes(i, placements[i], tally);
  }
  // These three need complete counts, so they run after the last placement.
  checkRoomCapacity(tally);
  checkDailyMaxima(tally);
  checkLessonTotals(tally);
  // The member of a local is not moved by a plain return; without std::move the list would be
  // copied.
  return std::move(tally.findings);
}

bool TimetableChecker::checkOwnRules(size_t i, const CheckedPlacement& p,
                                     std::vector<OwnFinding>& own, Tally& tally) const {
  // The buffer is reused from one placement to the next and would otherwise repeat the earlier
  // findings.
  own.clear();
  const bool takes = ownFindings(p, own);
  for (auto& f : own) {
    std::vector<FindingCell> cells;
    // Under this step the lesson index may be -1, so the document's lesson must not be read.
    if (f.step != kUnknownStep) {
      const Lesson& lesson = doc_.lessons[p.lesson];
      cells.push_back({lesson.classId, lesson.teacherId, p.day, p.period});
    }
    tally.add(position(kPlacements, i, f.step), f.code, std::move(f.message), std::move(cells));
  }
  return takes;
}

void TimetableChecker::checkClashes(size_t i, const CheckedPlacement& p, Tally& tally) const {
  const LessonInfo& info = lessons_[p.lesson];
  const Lesson& lesson = doc_.lessons[p.lesson];
  const ShiftInfo& shift = shifts_[info.shift];
  const bool special = inSpecialRoom(p);
  if (special) tally.lessonSpecial[p.lesson] += p.length;

  const int slot = tally.slotOf(p.day);
  const int slots = tally.slots;
  // The counts' storage, held here: a store through uint8_t may alias anything, so the compiler
  // would otherwise read the vectors again after every mark.
  uint8_t* const classTaken = tally.classTaken.data();
  uint8_t* const teacherTaken = tally.teacherTaken.data();
  int* const roomCount = tally.roomCount.data();
  // The cell of a finding, made only for a finding: most periods clash with nothing.
  const auto cellAt = [&](int q) {
    return std::vector<FindingCell>{{lesson.classId, lesson.teacherId, p.day, q}};
  };
  for (int q = p.period; q < p.period + p.length; ++q) {
    const int offset = q - p.period;
    // The arrays are flat. For class 1, slot 2 of 5, period 3 and a longest shift of 6, the cell
    // is (1 * 5 + 2) * 6 + 3 = 45.
    uint8_t& classKey = classTaken[(info.cls * slots + slot) * maxPeriods_ + q];
    if (classKey) {
      tally.add(position(kPlacements, i, clashStep(offset, 0)), "class",
                classClash(info.cls, p.day, q), cellAt(q));
    }
    // Set after the test, so a lesson does not clash with itself. A third lesson in the same
    // period is reported as well, giving two findings for three lessons.
    classKey = 1;
    if (info.teacher >= 0) {
      // The shift's offset keeps the first periods of two shifts apart, so a teacher may have
      // both.
      uint8_t& teacherKey =
          teacherTaken[(info.teacher * slots + slot) * totalPeriods_ + shift.offset + q];
      if (teacherKey) {
        tally.add(position(kPlacements, i, clashStep(offset, 1)), "teacher",
                  teacherClash(info.teacher, p.day, info.shift, q), cellAt(q));
      }
      teacherKey = 1;
      if (unavailable(info.teacher, p.day, info.shift, q)) {
        tally.add(position(kPlacements, i, clashStep(offset, 2)), "unavailable",
                  unavailableClash(info.teacher, p.day, info.shift, q), cellAt(q));
      }
    }
    if (special) {
      size_t index = (info.roomKey * slots + slot) * totalPeriods_ + shift.offset + q;
      // The first use of a cell notes its place in the order; later uses just raise the count, so
      // a crowded room gives one finding per period and not one per class.
      if (roomCount[index]++ == 0) {
        tally.roomOrder.push_back({index, position(kRooms, i, offset), p.day, q});
      }
    }
  }
  size_t dayIndex = p.lesson * slots + slot;
  // Zero means not seen yet, which holds because a placement that gets here has a length of at
  // least 1.
  if (tally.lessonDay[dayIndex] == 0) {
    tally.lessonDayOrder.push_back({dayIndex, position(kLessonDays, i, 0), p.day, 0});
  }
  tally.lessonDay[dayIndex] += p.length;
  if (info.teacher >= 0) {
    size_t teacherIndex = info.teacher * slots + slot;
    if (tally.teacherDay[teacherIndex] == 0) {
      tally.teacherDayOrder.push_back({teacherIndex, position(kTeacherDays, i, 0), p.day, 0});
    }
    tally.teacherDay[teacherIndex] += p.length;
  }
  tally.lessonTotal[p.lesson] += p.length;
}

void TimetableChecker::checkRoomCapacity(Tally& tally) const {
  // The cells of one room. With 5 slots and 11 periods the stride is 55: index 123 belongs to room
  // key 2 (123 / 55), and 123 % 11 = 2 is the period on the day's axis.
  const size_t roomStride = static_cast<size_t>(tally.slots) * totalPeriods_;
  for (const auto& seen : tally.roomOrder) {
    const Room* room = roomKeys_[seen.index / roomStride].room;
    int count = tally.roomCount[seen.index];
    // A count equal to the capacity is still allowed.
    if (room && count > room->capacity) {
      const auto [shift, period] = shiftPeriod(static_cast<int>(seen.index % totalPeriods_));
      tally.add(seen.where, "room", roomOver(*room, count, seen.day, shift, period),
                {FindingCell{std::nullopt, std::nullopt, seen.day, seen.period}});
    }
  }
}

void TimetableChecker::checkDailyMaxima(Tally& tally) const {
  for (const auto& seen : tally.lessonDayOrder) {
    // The index was lesson * slots + slot, so the division gives back the lesson.
    int lesson = static_cast<int>(seen.index / tally.slots);
    if (tally.lessonDay[seen.index] > dayMaximum(lesson)) {
      // The finding concerns the whole day, so its cell carries -1 in place of a period.
      tally.add(seen.where, "daymax", dayOver(lesson, tally.lessonDay[seen.index], seen.day),
                {FindingCell{doc_.lessons[lesson].classId, std::nullopt, seen.day, -1}});
    }
  }
  for (const auto& seen : tally.teacherDayOrder) {
    int teacher = static_cast<int>(seen.index / tally.slots);
    if (tally.teacherDay[seen.index] > teacherDayMaximum(teacher)) {
      tally.add(seen.where, "teacherday",
                teacherDayOver(teacher, seen.day, tally.teacherDay[seen.index]));
    }
  }
}

void TimetableChecker::checkLessonTotals(Tally& tally) const {
  for (size_t j = 0; j < lessons_.size(); ++j) {
    const LessonInfo& info = lessons_[j];
    // The count is stored under the first lesson with this id, so a lesson that repeats an id is
    // judged by the shared count against its own hours.
    int placed = tally.lessonTotal[info.canonical];
    if (placed > info.hours) {
      tally.add(position(kLessonTotals, j, 0), "excess", excess(static_cast<int>(j), placed));
    }
    // Judged apart from the total: a lesson can keep to its weekly hours and still spend too many
    // of them in the special room.
    int special = tally.lessonSpecial[info.canonical];
    if (special > info.roomPeriods) {
      tally.add(position(kLessonTotals, j, 1), "room_excess",
                roomExcess(static_cast<int>(j), special));
    }
  }
}

std::vector<TimetableFinding> checkTimetable(const SchoolDocument& doc,
                                             std::span<const Placement> placements) {
  return TimetableChecker(doc).check(placements);
}

PlacedCount placedCount(const SchoolDocument& doc, std::span<const Placement> placements) {
  PlacedCount count;
  auto lessonIds = firstIndexById(doc.lessons);
  for (const auto& lesson : doc.lessons) {
    // Lessons without a teacher add nothing to the total.
    if (lesson.teacherId) count.total += lessonHours(doc, lesson);
  }
  for (const auto& p : placements) {
    if (lessonIds.count(p.lessonId)) count.placed += p.length;
  }
  return count;
}

// Lists the lessons with a teacher that still lack periods, in document order. A lesson of 5 hours
// with 2 placed lacks 3, and its block is 2 long if the subject has double periods, otherwise 1;
// with only 1 missing the block is 1 either way.
std::vector<MissingBlock> missingBlocks(const SchoolDocument& doc,
                                        std::span<const Placement> placements) {
  std::unordered_map<std::string_view, int> placed;
  for (const auto& p : placements) placed[p.lessonId] += p.length;
  std::vector<MissingBlock> out;
  for (const auto& lesson : doc.lessons) {
    if (!lesson.teacherId) continue;
    auto it = placed.find(lesson.id);
    int missing = lessonHours(doc, lesson) - (it == placed.end() ? 0 : it->second);
    // Lessons with too many periods are skipped here and do not offset what others lack.
    if (missing <= 0) continue;
    const Subject* subject = findSubject(doc, lesson.subjectId);
    out.push_back({lesson.id, missing, subject && subject->doublePeriods && missing >= 2 ? 2 : 1});
  }
  return out;
}

int classGaps(const SchoolDocument& doc, std::span<const Placement> placements) {
  const auto classIds = firstIndexById(doc.classes);
  const auto shiftIds = firstIndexById(doc.shifts);
  const auto lessonIds = firstIndexById(doc.lessons);
  // A class whose shift is unknown keeps 0 periods, so its placements fail the range test below.
  std::vector<int> periods(doc.classes.size(), 0);
  for (size_t c = 0; c < doc.classes.size(); ++c) {
    const int shift = lookup(shiftIds, doc.classes[c].shiftId);
    if (shift >= 0) periods[c] = static_cast<int>(periodTimes(doc.shifts[shift]).size());
  }
  const int days = static_cast<int>(doc.days.size());
  // Taken periods per (class, day): bit k for period k (a shift has at most a few dozen).
  std::vector<uint64_t> taken(doc.classes.size() * days, 0);
  for (const auto& p : placements) {
    const int lesson = lookup(lessonIds, p.lessonId);
    if (lesson < 0 || p.day < 0 || p.day >= days || p.period < 0) continue;
    const int cls = lookup(classIds, doc.lessons[lesson].classId);
    // The cap of 64 protects the shift in the loop: moving a 64-bit one by 64 or more is
    // undefined.
    if (cls < 0 || p.period + p.length > std::min(periods[cls], 64)) continue;
    // Setting a bit twice changes nothing, so two lessons in one period count as one taken period.
    for (int q = p.period; q < p.period + p.length; ++q)
      taken[cls * days + p.day] |= uint64_t{1} << q;
  }
  return gapsIn(taken);
}

// Each shift has a row of its own, so free time between a teacher's morning and afternoon shifts
// is not a gap; only holes inside one shift are.
int teacherGaps(const SchoolDocument& doc, std::span<const Placement> placements) {
  const auto classIds = firstIndexById(doc.classes);
  const auto shiftIds = firstIndexById(doc.shifts);
  const auto lessonIds = firstIndexById(doc.lessons);
  const auto teacherIds = firstIndexById(doc.teachers);
  const int days = static_cast<int>(doc.days.size());
  const int shifts = static_cast<int>(doc.shifts.size());
  std::vector<int> periods(shifts, 0);
  for (int s = 0; s < shifts; ++s) periods[s] = static_cast<int>(periodTimes(doc.shifts[s]).size());
  // Taken periods per (teacher, day, shift), as for the classes.
  std::vector<uint64_t> taken(doc.teachers.size() * days * shifts, 0);
  for (const auto& p : placements) {
    const int lesson = lookup(lessonIds, p.lessonId);
    if (lesson < 0 || p.day < 0 || p.day >= days || p.period < 0) continue;
    const Lesson& l = doc.lessons[lesson];
    const int teacher = l.teacherId ? lookup(teacherIds, *l.teacherId) : -1;
    const int cls = lookup(classIds, l.classId);
    // A teacher's placement belongs to the shift of the class taught, as lessons name no shift
    // themselves.
    const int shift = cls < 0 ? -1 : lookup(shiftIds, doc.classes[cls].shiftId);
    // The indexes are tested before use: periods[shift] is not read when the shift is -1.
    if (teacher < 0 || shift < 0 || p.period + p.length > std::min(periods[shift], 64)) continue;
    for (int q = p.period; q < p.period + p.length; ++q)
      taken[(static_cast<size_t>(teacher) * days + p.day) * shifts + shift] |= uint64_t{1} << q;
  }
  return gapsIn(taken);
}

}  // namespace calvara
