// What a FET file (.fet, XML) holds, read as it is written: days, hours, subjects, teachers,
// the students' years, groups and subgroups, rooms, activities and the constraints, each
// constraint kept as its element name with its leaf values and its (day, hour) slots, so that
// the import decides what maps and reports the rest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.h"

namespace calvara {

struct FetSlot {
  std::string day, hour;
};

struct FetConstraint {
  std::string kind;  // the element's name: "ConstraintTeacherNotAvailableTimes"
  double weight = 100;
  bool active = true;
  std::vector<std::pair<std::string, std::string>> values;  // leaf children, in order
  std::vector<FetSlot> slots;                               // children holding a Day and an Hour
  // The first value named `name` ("" when none), and all of them.
  std::string_view value(std::string_view name) const;
  std::vector<std::string_view> all(std::string_view name) const;
};

struct FetGroup {
  std::string name;
  std::vector<std::string> subgroups;
};

struct FetYear {
  std::string name;
  std::vector<FetGroup> groups;
};

struct FetTeacher {
  std::string name;
  std::vector<std::string> qualifiedSubjects;
};

struct FetActivity {
  int id = 0;
  int groupId = 0;  // shared by the parts of one split activity; 0 when not split
  int duration = 1;
  bool active = true;
  std::string subject;
  std::vector<std::string> teachers, students, tags;
};

struct FetFile {
  std::string institution;
  std::vector<std::string> days, hours, subjects, rooms;
  std::vector<FetTeacher> teachers;
  std::vector<FetYear> years;
  std::vector<FetActivity> activities;
  std::vector<FetConstraint> constraints;  // time constraints, then space constraints
};

inline constexpr size_t kMaxFetBytes = 64u << 20;

// Fails with a Portuguese message when the text is not a FET file.
Result<FetFile> readFetFile(std::string_view xml);

}  // namespace calvara
