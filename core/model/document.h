// The school document: every record of a school's data, with members named as the file's keys
// (except `double` → doublePeriods and `short` → shortName, which are C++ keywords).
// Lists of records are CowVectors so that document versions share what they did not change.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/cow_vector.h"

namespace calvara {

using Id = std::string;

struct SchoolInfo {
  std::string name;
  std::string locality;
  std::string country;
  int year = 0;
  std::optional<std::string> logo;  // data URL
  std::string primaryColor = "#3d1c06";
  std::string accentColor = "#c9a25e";
  bool genderSeparation = false;
  int genderSeparationFromGrade = 7;
  std::vector<std::string> signatures;
  bool operator==(const SchoolInfo&) const = default;
};

struct Day {
  std::string name;
  bool active = false;
  bool operator==(const Day&) const = default;
};

struct Shift {
  Id id;
  std::string name;
  std::string start;  // "h:mm" or "hh:mm"
  int duration = 0;
  int gap = 0;
  int periods = 0;
  int bigBreakAfter = 0;  // 1-based period number; 0 = none
  int bigBreakDuration = 0;
  bool operator==(const Shift&) const = default;
};

struct Room {
  Id id;
  std::string name;
  int capacity = 1;
  bool operator==(const Room&) const = default;
};

struct Subject {
  Id id;
  std::string code;
  std::string name;
  std::string shortName;  // key "short"
  std::string color;
  std::optional<int> maxPerDay;
  bool doublePeriods = false;  // key "double"
  std::optional<Id> roomId;
  std::optional<int> roomHours;
  std::string area;
  std::string pref = "none";  // "none", "early" or "late"
  bool sameGenderTeacher = false;
  bool operator==(const Subject&) const = default;
};

struct PlanColumn {
  Id id;
  int grade = 0;
  std::string section;
  std::string source;
  bool operator==(const PlanColumn&) const = default;
};

// Weekly periods per plan column id. Keys keep the order in which they were read or added, so
// a file is written back as it was.
class PlanHours {
 public:
  using Entry = std::pair<Id, std::optional<int>>;

  PlanHours() = default;
  PlanHours(std::vector<Entry> entries) : entries_(std::move(entries)) {}  // NOLINT

  // The entry of `columnId`: nullptr when the key is missing; a null value when present as null.
  const std::optional<int>* find(std::string_view columnId) const;
  // Sets the value, appending the key when it is new.
  void set(std::string_view columnId, std::optional<int> value);
  void erase(std::string_view columnId);

  const std::vector<Entry>& entries() const { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool operator==(const PlanHours&) const = default;

 private:
  std::vector<Entry> entries_;
};

struct PlanRow {
  Id subjectId;
  PlanHours hours;
  bool operator==(const PlanRow&) const = default;
};

struct StudyPlan {
  CowVector<PlanColumn> columns;
  CowVector<PlanRow> rows;
  bool operator==(const StudyPlan&) const = default;
};

struct SchoolClass {
  Id id;
  std::string name;
  int grade = 0;
  std::string section;
  std::string gender = "X";  // "M", "F" or "X"
  Id shiftId;
  std::string room;
  std::optional<Id> directorId;
  bool operator==(const SchoolClass&) const = default;
};

struct Teacher {
  Id id;
  std::string code;
  std::string name;
  std::string gender;  // "M", "F" or empty
  std::string phone;
  std::string subjects;
  std::optional<int> maxPerWeek;
  std::optional<int> maxPerDay;
  std::vector<std::string> unavailable;  // "day|shiftId|period", sorted, no repeats
  bool operator==(const Teacher&) const = default;
};

struct Lesson {
  Id id;
  Id classId;
  Id subjectId;
  std::optional<Id> teacherId;
  std::optional<int> hoursOverride;
  bool manual = false;
  bool operator==(const Lesson&) const = default;
};

struct FixedPlacement {
  Id id;
  Id lessonId;
  int day = 0;
  int period = 0;
  bool operator==(const FixedPlacement&) const = default;
};

struct Rules {
  int maxPerDayDefault = 2;
  int teacherMaxPerDay = 7;
  int teacherMaxPerWeek = 24;
  int maxGapConsecutive = 10;
  double timeLimit = 60;
  int seed = 1;
  bool operator==(const Rules&) const = default;
};

struct Placement {
  Id lessonId;
  int day = 0;
  int period = 0;
  int length = 1;
  bool locked = false;
  std::optional<bool> inRoom;  // absent: in the subject's special room when it has one
  bool operator==(const Placement&) const = default;
};

struct UnplacedLesson {
  Id lessonId;
  int length = 1;
  std::string message;
  bool operator==(const UnplacedLesson&) const = default;
};

struct Timetable {
  std::string generatedAt;
  std::string engine;
  double seconds = 0;
  bool provenMinimum = false;
  bool stoppedByUser = false;
  int classGaps = 0;
  // The engine's count of teacher gaps and the least it proved (absent in older files).
  std::optional<int> teacherGaps;
  std::optional<int> teacherGapsLowerBound;
  std::optional<bool> edited;
  std::string dataSignature;
  CowVector<Placement> placements;
  CowVector<UnplacedLesson> unplaced;
  bool operator==(const Timetable&) const = default;
};

inline constexpr std::string_view kDocumentFormat = "calvara";
inline constexpr int kDocumentVersion = 1;

struct SchoolDocument {
  std::string format = std::string(kDocumentFormat);
  int version = kDocumentVersion;
  SchoolInfo school;
  CowVector<Day> days;
  CowVector<Shift> shifts;
  CowVector<Room> rooms;
  CowVector<Subject> subjects;
  StudyPlan plan;
  CowVector<SchoolClass> classes;
  CowVector<Teacher> teachers;
  CowVector<Lesson> lessons;
  CowVector<FixedPlacement> fixed;
  Rules rules;
  std::optional<Timetable> timetable;
  bool operator==(const SchoolDocument&) const = default;
};

// A new plan row for the subject: every column's key, in column order, with no periods (null), so
// its keys follow the columns when written.
PlanRow makePlanRow(const StudyPlan& plan, std::string_view subjectId);

// Lookups by id; nullptr when absent.
const SchoolClass* findClass(const SchoolDocument& doc, std::string_view id);
const Subject* findSubject(const SchoolDocument& doc, std::string_view id);
const Shift* findShift(const SchoolDocument& doc, std::string_view id);
const Teacher* findTeacher(const SchoolDocument& doc, std::string_view id);

}  // namespace calvara
