// Fuzzes the intake of an engine's result against a small school: reading the result, taking it
// into the school's numbering and checking it. Beyond not crashing (and no undefined behaviour,
// which the fuzz build turns into a crash), a result it accepts must pass the checker itself.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/document_format.h"
#include "core/timetable/checker.h"
#include "core/timetable/run_intake.h"

namespace {

// The school of the reader's seed, compact: one class, two lessons, a fixed lesson.
constexpr std::string_view kSchool = R"({"format":"calvara","version":1,
"school":{"name":"Escola","locality":"Maputo","country":"MZ","year":2025,"logo":null,
"primaryColor":"#3d1c06","accentColor":"#c9a25e","genderSeparation":false,
"genderSeparationFromGrade":10,"signatures":[]},
"days":[{"name":"Segunda-feira","active":true},{"name":"Terça-feira","active":true},
{"name":"Quarta-feira","active":true},{"name":"Quinta-feira","active":true},
{"name":"Sexta-feira","active":true},{"name":"Sábado","active":false}],
"shifts":[{"id":"s1","name":"Manhã","start":"07:00","duration":45,"gap":5,"periods":6,
"bigBreakAfter":3,"bigBreakDuration":25}],
"rooms":[{"id":"r1","name":"Laboratório","capacity":1}],
"subjects":[{"id":"mat","code":"MAT","name":"Matemática","short":"","color":"#6b3e1e",
"maxPerDay":null,"double":false,"roomId":null,"roomHours":null,"area":"","pref":"none",
"sameGenderTeacher":false},{"id":"bio","code":"BIO","name":"Biologia","short":"Bio",
"color":"#1f6f8b","maxPerDay":2,"double":true,"roomId":"r1","roomHours":1,"area":"",
"pref":"early","sameGenderTeacher":false}],
"plan":{"columns":[{"id":"c7","grade":7,"section":"","source":"Plano"}],
"rows":[{"subjectId":"mat","hours":{"c7":5}},{"subjectId":"bio","hours":{"c7":3}}]},
"classes":[{"id":"k1","name":"7.ª A","grade":7,"section":"","gender":"X","shiftId":"s1",
"room":"Sala 1","directorId":"t1"}],
"teachers":[{"id":"t1","code":"AM","name":"Ana Macuácua","gender":"F","phone":"",
"subjects":"","maxPerWeek":null,"maxPerDay":null,"unavailable":["1|k1|0"]}],
"lessons":[{"id":"l1","classId":"k1","subjectId":"mat","teacherId":"t1","hoursOverride":null,
"manual":false},{"id":"l2","classId":"k1","subjectId":"bio","teacherId":"t1",
"hoursOverride":null,"manual":false}],
"fixed":[{"id":"f1","lessonId":"l2","day":0,"period":1}],
"rules":{"maxPerDayDefault":2,"teacherMaxPerDay":7,"teacherMaxPerWeek":24,
"maxGapConsecutive":10,"timeLimit":60,"seed":1}})";

const calvara::SchoolDocument& school() {
  static const calvara::SchoolDocument doc = calvara::readDocument(kSchool).value();
  return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const calvara::RunIntake intake =
      calvara::intakeRunResult(school(), text, std::chrono::system_clock::time_point{});
  if (intake.accepted() &&
      !calvara::checkTimetable(school(), intake.timetable->placements.get()).empty()) {
    __builtin_trap();
  }
  return 0;
}
