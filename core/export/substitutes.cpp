/*
 * Ranks the teachers who can take a slot and applies that ranking to each period an absent teacher
 * gives on one day. substitutionItems splits the teacher's blocks into single periods, sorts them
 * and then asks substituteCandidates about each one. Both only read the TimetableIndex, and the
 * pointers they return lead into the document and the index, which must outlive the results.
 */
#include "core/export/substitutes.h"

#include <algorithm>

namespace calvara {

std::vector<SubstituteCandidate> substituteCandidates(const TimetableIndex& index,
                                                      std::string_view absentTeacherId, int day,
                                                      int shift, int k) {
  const SchoolDocument& doc = index.doc();
  if (shift < 0 || shift >= static_cast<int>(doc.shifts.size())) return {};
  // Unavailability marks carry the shift's id, not its position: day 1, shift id "m" and k 2 give
  // "1|m|2".
  const std::string unavailableKey =
      std::to_string(day) + "|" + doc.shifts[shift].id + "|" + std::to_string(k);
  std::vector<SubstituteCandidate> out;
  for (const Teacher& teacher : doc.teachers) {
    if (teacher.id == absentTeacherId) continue;
    const auto& unavailable = teacher.unavailable;
    if (std::find(unavailable.begin(), unavailable.end(), unavailableKey) != unavailable.end()) {
      continue;
    }
    SubstituteCandidate c;
    c.teacher = &teacher;
    bool busy = false;
    for (const PlacedLesson* p : index.ofTeacher(teacher.id)) {
      if (p->placement->day != day) continue;
      // Counted before the shift filter, so that blocks of other shifts also weigh on the daily
      // limit.
      c.lessonsToday += p->placement->length;
      if (p->shift != shift) continue;
      c.presentInShift = true;
      busy = busy || p->covers(day, k);
      c.adjacent = c.adjacent || p->covers(day, k - 1) || p->covers(day, k + 1);
    }
    if (busy) continue;
    c.atDailyLimit = c.lessonsToday >= teacher.maxPerDay.value_or(doc.rules.teacherMaxPerDay);
    // The limit is tested first: with a maximum of 5 and 5 periods given, a teacher with a lesson
    // in the next period still gets 3, not 0.
    c.rank = c.atDailyLimit ? 3 : c.adjacent ? 0 : c.presentInShift ? 1 : 2;
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.lessonsToday < b.lessonsToday;
  });
  return out;
}

std::vector<SubstitutionItem> substitutionItems(const TimetableIndex& index,
                                                std::string_view teacherId, int day) {
  std::vector<SubstitutionItem> out;
  for (const PlacedLesson* p : index.ofTeacher(teacherId)) {
    if (p->placement->day != day || p->shift < 0) continue;
    for (int k = p->placement->period; k < p->placement->period + p->placement->length; ++k) {
      out.push_back({p, p->shift, k, {}});
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.shift != b.shift ? a.shift < b.shift : a.period < b.period;
  });
  // Filled after the sort, so that sorting moves no candidate lists.
  for (SubstitutionItem& item : out) {
    item.candidates = substituteCandidates(index, teacherId, day, item.shift, item.period);
  }
  return out;
}

}  // namespace calvara
