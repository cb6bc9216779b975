/*
 * Resolves each placement to its records once and files it by teacher, class and slot. The
 * constructor first maps ids to positions, then fills placed_ through those maps, and last builds
 * the lists, which hold pointers into placed_. Later lookups only read; an unknown id or an
 * uncovered slot gives an empty span, and an unknown shift −1.
 */
#include "core/export/timetable_index.h"

#include "core/timetable/checker.h"

namespace calvara {
namespace {

// emplace leaves an existing key alone, so the first record with an id wins. The keys are views of
// the records' own ids.
template <class T>
std::unordered_map<std::string_view, size_t> firstById(const CowVector<T>& list) {
  std::unordered_map<std::string_view, size_t> map;
  map.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) map.emplace(list[i].id, i);
  return map;
}

// Days, shifts and periods are small; a placement outside them is simply never asked for.
long long slotKey(int day, int shift, int k) {
  // The period takes the low 21 bits, the shift starts at bit 21 and the day at bit 42: day 0,
  // shift 1, k 3 gives 2097152 + 3 = 2097155. The mask keeps a negative k from spilling into the
  // other fields.
  return (static_cast<long long>(day) << 42) ^ (static_cast<long long>(shift) << 21) ^
         static_cast<long long>(k & 0x1fffff);
}

}  // namespace

TimetableIndex::TimetableIndex(const SchoolDocument& doc, std::span<const Placement> placements)
    : doc_(doc),
      classes_(firstById(doc.classes)),
      subjects_(firstById(doc.subjects)),
      teachers_(firstById(doc.teachers)),
      rooms_(firstById(doc.rooms)),
      lessons_(firstById(doc.lessons)),
      shifts_(firstById(doc.shifts)) {
  placed_.reserve(placements.size());
  for (size_t i = 0; i < placements.size(); ++i) {
    const Placement& p = placements[i];
    const Lesson* l = lesson(p.lessonId);
    if (!l) continue;
    PlacedLesson entry;
    entry.placement = &p;
    entry.lesson = l;
    entry.cls = cls(l->classId);
    entry.subject = subject(l->subjectId);
    entry.teacher = l->teacherId ? teacher(*l->teacherId) : nullptr;
    entry.shift = entry.cls ? shiftPosition(entry.cls->shiftId) : -1;
    entry.special = inSpecialRoom(entry.subject, p);
    entry.index = static_cast<int>(i);
    placed_.push_back(entry);
  }
  // Addresses are taken only now that placed_ is complete, because growing it could move the
  // entries.
  for (const PlacedLesson& entry : placed_) {
    // Keyed by the id on the lesson, so the blocks of a teacher who is gone are still found under
    // it.
    if (entry.lesson->teacherId) byTeacher_[*entry.lesson->teacherId].push_back(&entry);
    byClass_[entry.lesson->classId].push_back(&entry);
    if (entry.shift < 0) continue;
    const Placement& p = *entry.placement;
    // A block of length 2 from period 3 is filed under both 3 and 4.
    for (int k = p.period; k < p.period + p.length; ++k) {
      bySlot_[slotKey(p.day, entry.shift, k)].push_back(&entry);
    }
  }
}

int TimetableIndex::shiftPosition(std::string_view id) const {
  const auto it = shifts_.find(id);
  return it == shifts_.end() ? -1 : static_cast<int>(it->second);
}

std::span<const PlacedLesson* const> TimetableIndex::covering(int day, int shift, int k) const {
  const auto it = bySlot_.find(slotKey(day, shift, k));
  if (it == bySlot_.end()) return {};
  return it->second;
}

std::span<const PlacedLesson* const> TimetableIndex::listOf(
    const std::unordered_map<std::string_view, std::vector<const PlacedLesson*>>& map,
    std::string_view id) {
  const auto it = map.find(id);
  if (it == map.end()) return {};
  return it->second;
}

std::span<const PlacedLesson* const> TimetableIndex::ofTeacher(std::string_view teacherId) const {
  return listOf(byTeacher_, teacherId);
}

std::span<const PlacedLesson* const> TimetableIndex::ofClass(std::string_view classId) const {
  return listOf(byClass_, classId);
}

}  // namespace calvara
