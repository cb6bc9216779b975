// A tiny valid school for the core tests, as JSON to change per case, and a predictable id
// generator for code that creates records.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "core/model/document_format.h"
#include "core/util/ids.h"
#include "core/util/json_text.h"

namespace calvara::testing {

// Parses a new copy on each call, so a test may change it freely. Tests rely on ids and positions:
// lessons[1] is biology, which has no teacher and so yields the one verification error. The outer
// spaces in its area are deliberate input for trimming. The plan asks for 5 + 3 periods and the
// timetable places 2 of them, starting on the teacher's unavailable mark. The fixed placement f1
// belongs to biology and has to go when that lesson goes.
inline nlohmann::ordered_json tinySchoolJson() {
  return nlohmann::ordered_json::parse(R"({
 "format": "calvara", "version": 1,
 "school": {"name": "Escola Primária de Teste", "locality": "Maputo", "country": "MZ",
   "year": 2025, "logo": null, "primaryColor": "#3d1c06", "accentColor": "#c9a25e",
   "genderSeparation": false, "genderSeparationFromGrade": 7,
   "signatures": ["O Director Pedagógico", "O Director da Escola"]},
 "days": [{"name": "Segunda-feira", "active": true}, {"name": "Terça-feira", "active": true},
   {"name": "Quarta-feira", "active": true}, {"name": "Quinta-feira", "active": true},
   {"name": "Sexta-feira", "active": true}, {"name": "Sábado", "active": false}],
 "shifts": [{"id": "s1", "name": "Manhã", "start": "07:00", "duration": 45, "gap": 5,
   "periods": 6, "bigBreakAfter": 3, "bigBreakDuration": 25}],
 "rooms": [{"id": "r1", "name": "Laboratório", "capacity": 1}],
 "subjects": [
   {"id": "mat", "code": "MAT", "name": "Matemática", "short": "", "color": "#6b3e1e",
    "maxPerDay": null, "double": false, "roomId": null, "roomHours": null, "area": "Ciências",
    "pref": "none", "sameGenderTeacher": false},
   {"id": "bio", "code": "BIO", "name": "Biologia", "short": "Bio", "color": "#1f6f8b",
    "maxPerDay": 2, "double": true, "roomId": "r1", "roomHours": 1, "area": " Ciências ",
    "pref": "early", "sameGenderTeacher": false}],
 "plan": {"columns": [{"id": "c7", "grade": 7, "section": "", "source": "Plano"}],
   "rows": [{"subjectId": "mat", "hours": {"c7": 5}}, {"subjectId": "bio", "hours": {"c7": 3}}]},
 "classes": [{"id": "k1", "name": "7.ª A", "grade": 7, "section": "", "gender": "X",
   "shiftId": "s1", "room": "Sala 1", "directorId": "t1"}],
 "teachers": [{"id": "t1", "code": "AM", "name": "Ana Macuácua", "gender": "F", "phone": "",
   "subjects": "Ciências", "maxPerWeek": null, "maxPerDay": null, "unavailable": ["0|s1|0"]}],
 "lessons": [
   {"id": "l1", "classId": "k1", "subjectId": "mat", "teacherId": "t1", "hoursOverride": null,
    "manual": false},
   {"id": "l2", "classId": "k1", "subjectId": "bio", "teacherId": null, "hoursOverride": null,
    "manual": false}],
 "fixed": [{"id": "f1", "lessonId": "l2", "day": 0, "period": 1}],
 "rules": {"maxPerDayDefault": 2, "teacherMaxPerDay": 7, "teacherMaxPerWeek": 24,
   "maxGapConsecutive": 10, "timeLimit": 60, "seed": 1},
 "timetable": {"generatedAt": "2025-01-01T00:00:00.000Z", "engine": "cpsat", "seconds": 1.5,
   "provenMinimum": false, "stoppedByUser": false, "classGaps": 0, "dataSignature": "0a1b2c3d",
   "placements": [{"lessonId": "l1", "day": 0, "period": 0, "length": 2, "locked": false}],
   "unplaced": [{"lessonId": "l2", "length": 1, "message": "Sem tempo livre"}]}
})");
}

// Turns the JSON into the text form that readDocument takes, so that changed fixtures are read
// like a file's content.
inline std::string fileText(const nlohmann::ordered_json& j) { return toJsonText(j, 1); }

// The changes a test needs before reading belong in the JSON; later ones can be made on the
// returned document, which is the caller's own.
inline SchoolDocument tinySchool() { return readDocument(fileText(tinySchoolJson())).value(); }

// The tiny school with every lesson taught and no timetable: one the engine can be run on.
inline nlohmann::ordered_json solvableSchoolJson() {
  nlohmann::ordered_json j = tinySchoolJson();
  // Only biology lacks a teacher in the fixture, so this one assignment gives both lessons one.
  j["lessons"][1]["teacherId"] = "t1";
  // With the stored timetable gone, a timetable found after a run can only come from that run.
  j.erase("timetable");
  return j;
}
// Reads the solvable JSON again on each call, so two schools made this way are equal but
// independent.
inline SchoolDocument solvableSchool() {
  return readDocument(fileText(solvableSchoolJson())).value();
}

// "00000000-0000-4000-8000-000000000001", "…002" and so on.
class SequentialIds : public IdGenerator {
 public:
  // The counter is written in hexadecimal, so the tenth id ends in "00a", not "010". Two
  // generators yield the same ids, so all records made for one document should draw from a single
  // generator. The id has 36 characters and, with its terminator, fits the 40-byte buffer.
  std::string newId() override {
    char buf[40];
    std::snprintf(buf, sizeof buf, "00000000-0000-4000-8000-%012llx",
                  static_cast<unsigned long long>(next_++));
    return buf;
  }

 private:
  // Starts at 1, so the last digits of an id tell how many were drawn up to it, which tests use to
  // check the order of creation.
  unsigned long long next_ = 1;
};

}  // namespace calvara::testing
