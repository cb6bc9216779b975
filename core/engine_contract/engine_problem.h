// EngineProblem: the one input of the timetable engine, as the engine, the command line and the
// timetable code share it. Null values of the problem text stay distinguishable (std::optional),
// and every key of the problem has its field, so a writer can reproduce the text exactly.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/util/result.h"

namespace calvara {

struct EnginePeriod {
  int start = 0;  // minutes since midnight
  int end = 0;
};

struct EngineShift {
  std::string id;
  std::string name;
  std::vector<EnginePeriod> periods;
};

struct EngineSubject {
  std::string id;
  std::string name;
  std::optional<int> maxPerDay;
  bool isDouble = false;  // key "double"
  std::optional<std::string> room;
  std::string pref = "none";  // "none", "early" or "late"
};

struct EngineRoom {
  std::string id;
  std::string name;
  int capacity = 0;
};

struct EngineClass {
  std::string id;
  std::string name;
  std::string shift;
};

struct EngineUnavailable {
  int day = 0;  // active-day position
  std::string shift;
  int period = 0;
};

struct EngineTeacher {
  std::string id;
  std::string name;
  std::optional<int> maxPerWeek;
  std::optional<int> maxPerDay;
  std::vector<EngineUnavailable> unavailable;
};

struct EngineLesson {
  std::string id;
  std::string classId;    // key "class"
  std::string subjectId;  // key "subject"
  std::string teacherId;  // key "teacher"; "" when the lesson has no teacher
  int hours = 0;
  std::optional<int> roomHours;
};

// One period of a lesson: a fixed one, or one of the reference timetable.
struct EngineFixed {
  std::string lesson;
  int day = 0;
  int period = 0;
};

struct EngineSettings {
  int maxPerDayDefault = 0;
  int teacherMaxPerDay = 0;
  int teacherMaxPerWeek = 0;
  int maxGapConsecutive = 0;  // minutes
  int timeLimit = 0;          // seconds, whole: the engine's budget (timeLimitSeconds rounded up)
  // The time limit exactly as the school's rules give it (any number): what the problem text
  // holds, written as JavaScript writes a number so the data signature agrees with the browser's.
  double timeLimitSeconds = 0;
  int seed = 0;
};

struct EngineProblem {
  std::vector<std::string> days;
  std::vector<EngineShift> shifts;
  std::vector<EngineSubject> subjects;
  std::vector<EngineRoom> rooms;
  std::vector<EngineClass> classes;
  std::vector<EngineTeacher> teachers;
  std::vector<EngineLesson> lessons;
  std::vector<EngineFixed> fixed;
  EngineSettings settings;
  // The timetable to keep to, one entry per period (key "reference", absent from older
  // problems): the engine then moves as few of them as it can. A day of −1 is one no longer
  // taught.
  std::optional<std::vector<EngineFixed>> reference;
};

// Reads the problem text. Fails with one Portuguese message naming the first key that is missing
// or of the wrong type; it does not check references between entities (the engine does).
// `keepGoing`, when given, is asked from time to time while a large text is read; once it says
// false the read is abandoned and fails.
Result<EngineProblem> readEngineProblem(const std::string& text,
                                        const std::function<bool()>& keepGoing = {});

}  // namespace calvara
