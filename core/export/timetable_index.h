// A document and the placements of its timetable, indexed once so that sheets, room views and
// substitute rankings look records up by id and find the placements covering a slot without
// scanning the whole timetable each time. It points into the document and the placements: both
// must outlive it.
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/document.h"

namespace calvara {

// One placement whose lesson exists, with its records resolved (nullptr where gone).
struct PlacedLesson {
  const Placement* placement = nullptr;
  const Lesson* lesson = nullptr;
  const SchoolClass* cls = nullptr;
  const Subject* subject = nullptr;
  const Teacher* teacher = nullptr;
  int shift = -1;        // position of the class's shift in the document; −1 when gone
  bool special = false;  // held in its subject's special room
  int index = 0;         // position in the placements given

  // Whether the block covers period `k` of day `day`.
  bool covers(int day, int k) const {
    return placement->day == day && placement->period <= k &&
           k < placement->period + placement->length;
  }
};

class TimetableIndex {
 public:
  TimetableIndex(const SchoolDocument& doc, std::span<const Placement> placements);
  TimetableIndex(const TimetableIndex&) = delete;
  TimetableIndex& operator=(const TimetableIndex&) = delete;

  const SchoolDocument& doc() const { return doc_; }
  // Placements whose lesson exists, in the order given.
  const std::vector<PlacedLesson>& placed() const { return placed_; }

  const SchoolClass* cls(std::string_view id) const { return find(classes_, doc_.classes, id); }
  const Subject* subject(std::string_view id) const { return find(subjects_, doc_.subjects, id); }
  const Teacher* teacher(std::string_view id) const { return find(teachers_, doc_.teachers, id); }
  const Room* room(std::string_view id) const { return find(rooms_, doc_.rooms, id); }
  const Lesson* lesson(std::string_view id) const { return find(lessons_, doc_.lessons, id); }
  // Position of the shift in the document's list; −1 when there is none.
  int shiftPosition(std::string_view id) const;

  // The placed lessons of classes of shift `shift` (a position) covering (day, k), in placement
  // order.
  std::span<const PlacedLesson* const> covering(int day, int shift, int k) const;
  // The placed lessons of the teacher's lessons, in placement order.
  std::span<const PlacedLesson* const> ofTeacher(std::string_view teacherId) const;
  // The placed lessons of the class's lessons, in placement order.
  std::span<const PlacedLesson* const> ofClass(std::string_view classId) const;

 private:
  using IdMap = std::unordered_map<std::string_view, size_t>;
  template <class T>
  static const T* find(const IdMap& map, const CowVector<T>& list, std::string_view id) {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : &list[it->second];
  }
  static std::span<const PlacedLesson* const> listOf(
      const std::unordered_map<std::string_view, std::vector<const PlacedLesson*>>& map,
      std::string_view id);

  const SchoolDocument& doc_;
  IdMap classes_, subjects_, teachers_, rooms_, lessons_, shifts_;
  std::vector<PlacedLesson> placed_;
  std::unordered_map<std::string_view, std::vector<const PlacedLesson*>> byTeacher_, byClass_;
  std::unordered_map<long long, std::vector<const PlacedLesson*>> bySlot_;
};

}  // namespace calvara
