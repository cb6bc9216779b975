#include "core/model/document.h"

#include <algorithm>

namespace calvara {

const std::optional<int>* PlanHours::find(std::string_view columnId) const {
  for (const auto& [key, value] : entries_) {
    if (key == columnId) return &value;
  }
  return nullptr;
}

void PlanHours::set(std::string_view columnId, std::optional<int> value) {
  for (auto& [key, v] : entries_) {
    if (key == columnId) {
      v = value;
      return;
    }
  }
  entries_.emplace_back(Id(columnId), value);
}

void PlanHours::erase(std::string_view columnId) {
  std::erase_if(entries_, [&](const Entry& e) { return e.first == columnId; });
}

PlanRow makePlanRow(const StudyPlan& plan, std::string_view subjectId) {
  PlanRow row{Id(subjectId), {}};
  for (const auto& column : plan.columns) row.hours.set(column.id, std::nullopt);
  return row;
}

namespace {

template <class T>
const T* findById(const CowVector<T>& list, std::string_view id) {
  auto it = std::find_if(list.begin(), list.end(), [&](const T& item) { return item.id == id; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

const SchoolClass* findClass(const SchoolDocument& doc, std::string_view id) {
  return findById(doc.classes, id);
}
const Subject* findSubject(const SchoolDocument& doc, std::string_view id) {
  return findById(doc.subjects, id);
}
const Shift* findShift(const SchoolDocument& doc, std::string_view id) {
  return findById(doc.shifts, id);
}
const Teacher* findTeacher(const SchoolDocument& doc, std::string_view id) {
  return findById(doc.teachers, id);
}

}  // namespace calvara
