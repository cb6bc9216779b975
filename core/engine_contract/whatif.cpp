/*
 * Answers what the bounds of one lesson, its class and its teacher become after hypothetical
 * edits. The constructor cuts the problem down to the records around that lesson, once. Each
 * question then copies this small problem, applies the edits in order, builds a fresh model from
 * the copy and reads the bounds off it. Results are kept per list of edits, so a repeated question
 * builds nothing.
 */
#include "core/engine_contract/whatif.h"

#include <algorithm>
#include <set>

namespace calvara::engine {

namespace {

template <class T>
T* byId(std::vector<T>& list, const std::string& id) {
  for (T& x : list)
    if (x.id == id) return &x;
  return nullptr;
}

// Each new period repeats the length of the last one and the pause before it. After 480-525 and
// 530-575 comes 580-625. A single period gives no pause to copy, so 5 is used. The shift may end
// up shorter than asked, since no period may end after 1440.
void extendShift(EngineShift& s, int periods) {
  if (s.periods.empty()) return;
  while (static_cast<int>(s.periods.size()) < periods) {
    const size_t n = s.periods.size();
    const EnginePeriod last = s.periods.back();
    const int pause = n >= 2 ? last.start - s.periods[n - 2].end : 5;
    const EnginePeriod next{last.end + pause, last.end + pause + (last.end - last.start)};
    if (next.end > 1440) return;
    s.periods.push_back(next);
  }
}

}  // namespace

void applyChange(EngineProblem& p, const Change& c) {
  using Kind = Change::Kind;
  switch (c.kind) {
    case Kind::kMaxGap:
      p.settings.maxGapConsecutive = c.value;
      return;
    case Kind::kNoDoubles:
      // An id that matches no record leaves the problem as it was, here and in the cases below.
      if (auto* s = byId(p.subjects, c.id)) s->isDouble = false;
      return;
    case Kind::kSubjectMaxPerDay:
      if (auto* s = byId(p.subjects, c.id)) s->maxPerDay = c.value;
      return;
    case Kind::kTeacherMaxPerDay:
      if (auto* t = byId(p.teachers, c.id)) t->maxPerDay = c.value;
      return;
    case Kind::kTeacherMaxPerWeek:
      if (auto* t = byId(p.teachers, c.id)) t->maxPerWeek = c.value;
      return;
    case Kind::kTeacherFree:
      if (auto* t = byId(p.teachers, c.id)) t->unavailable.clear();
      return;
    case Kind::kShiftPeriods:
      if (auto* s = byId(p.shifts, c.id)) extendShift(*s, c.value);
      return;
    case Kind::kUnpin:
      p.fixed.clear();
      return;
  }
}

// The model must have been built from p, because its indices are used to read p's lists. The
// lesson is remembered by id, since its index differs in the smaller model.
WhatIf::WhatIf(const EngineProblem& p, const Model& m, int lesson) : lesson_(m.lessons[lesson].id) {
  const MLesson& l = m.lessons[lesson];
  std::set<int> classes = {l.cls}, teachers, lessons;
  if (l.teacher >= 0) teachers.insert(l.teacher);
  for (int li : m.classLessons[l.cls]) {
    lessons.insert(li);
    if (m.lessons[li].teacher >= 0) teachers.insert(m.lessons[li].teacher);
  }
  if (l.teacher >= 0) {
    for (int li : m.teachers[l.teacher].lessons) {
      lessons.insert(li);
      classes.insert(m.lessons[li].cls);
    }
  }
  // Fixed blocks of the classes and teachers concerned take periods from them.
  for (int c : classes)
    for (int li : m.classLessons[c])
      if (m.lessons[li].fixedPeriods > 0) lessons.insert(li);
  // These two passes add lessons but no further classes or teachers, so the neighbourhood stops
  // growing here.
  for (int t : teachers)
    for (int li : m.teachers[t].lessons)
      if (m.lessons[li].fixedPeriods > 0) lessons.insert(li);

  // The model numbers classes, teachers, shifts, subjects and rooms as the problem does.
  std::set<int> subjects, rooms, shifts, classIds, teacherIds;
  sub_.days = p.days;
  sub_.settings = p.settings;
  for (int li : lessons) {
    const MLesson& x = m.lessons[li];
    sub_.lessons.push_back(p.lessons[x.source]);
    subjects.insert(x.subject);
    if (x.room >= 0) rooms.insert(x.room);
    classIds.insert(x.cls);
    shifts.insert(m.classes[x.cls].shift);
    if (x.teacher >= 0) teacherIds.insert(x.teacher);
    const int periods = m.periodsOf(x.cls);
    for (int b : x.blocks) {
      const MBlock& blk = m.blocks[b];
      // A slot counts periods across the days: with 6 periods a day, slot 14 and length 2 pin
      // periods 2 and 3 of day 2. A negative slot means not fixed and adds nothing.
      for (int k = 0; blk.fixedSlot >= 0 && k < blk.length; ++k)
        sub_.fixed.push_back({x.id, blk.fixedSlot / periods, blk.fixedSlot % periods + k});
    }
  }
  // The sets run in ascending order, so the records keep their relative order from p.
  for (int i : subjects) sub_.subjects.push_back(p.subjects[i]);
  for (int i : rooms) sub_.rooms.push_back(p.rooms[i]);
  for (int i : classIds) sub_.classes.push_back(p.classes[i]);
  for (int i : shifts) sub_.shifts.push_back(p.shifts[i]);
  for (int i : teacherIds) sub_.teachers.push_back(p.teachers[i]);
}

WhatIf::Key WhatIf::keyOf(const Advice& changes) {
  Key key;
  for (const Change& c : changes) key.emplace_back(static_cast<int>(c.kind), c.id, c.value);
  return key;
}

EngineProblem WhatIf::changed(const Advice& changes) const {
  EngineProblem p = sub_;
  for (const Change& c : changes) applyChange(p, c);
  return p;
}

// The returned reference stays valid after later calls, because inserting into a std::map does not
// move its entries.
const LocalBounds& WhatIf::bounds(const Advice& changes) const {
  Key key = keyOf(changes);
  auto it = memo_.find(key);
  if (it == memo_.end()) it = memo_.emplace(std::move(key), compute(changes)).first;
  return it->second;
}

LocalBounds WhatIf::compute(const Advice& changes) const {
  LocalBounds out;
  auto m = buildModel(changed(changes));
  // A model that cannot be built, or one without the lesson, gives default bounds with
  // lessonForced at 0, and bounds() remembers that result too.
  if (!m) return out;
  int li = 0;
  while (li < static_cast<int>(m->lessons.size()) && m->lessons[li].id != lesson_) ++li;
  if (li == static_cast<int>(m->lessons.size())) return out;
  std::vector<LessonBound> lb;
  // The class and teacher bounds take the whole list, indexed like the model's lessons, so it is
  // filled first.
  for (int k = 0; k < static_cast<int>(m->lessons.size()); ++k) lb.push_back(lessonBound(*m, k));
  const MLesson& l = m->lessons[li];
  out.lessonForced = lb[li].forced(l);
  out.cls = classBound(*m, l.cls, lb);
  if (l.teacher >= 0) out.teacher = teacherBound(*m, l.teacher, lb);
  return out;
}

}  // namespace calvara::engine
