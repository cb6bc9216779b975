// A small two-shift school for the export tests: special rooms of capacity 2 and 1, class rooms
// whose names differ in a number, four teachers and lessons in both shifts. Tests add the
// placements they need as "lessonId day period length" texts.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/export/sheet.h"
#include "core/export/sheet_json.h"
#include "core/school_fixture.h"

namespace calvara {

// Readable failures: cells and rows print as their JSON.
inline void PrintTo(const LessonCell& c, std::ostream* os) {
  *os << "lesson[";
  // A "|" follows every line, the last one included, so an empty line still shows: the lines "MAT"
  // and "" print as "lesson[MAT||]".
  for (const auto& l : c.lines) *os << l << "|";
  *os << "] " << c.color.value_or("null") << " span " << c.span << (c.conflict ? " conflict" : "")
      << (c.list ? " list" : "");
}
// GoogleTest finds a PrintTo by argument-dependent lookup, so these overloads have to stay in the
// namespace of the types they print; moved into calvara::testing they would no longer be picked
// up. They are inline because several test files include this header. A cell without a color
// prints "null".
inline void PrintTo(const ContCell& c, std::ostream* os) {
  *os << "cont " << c.color.value_or("null") << (c.last ? " last" : "");
}
inline void PrintTo(const FreeCell& c, std::ostream* os) { *os << "free " << c.text; }
// The style prints as its enum number. A row holding the text "Ana" and the number 3.0 prints as
// "[Ana|3|]", so a text "3" and a number 3 look the same in a failure message even though they
// compare as different.
inline void PrintTo(const TableRow& r, std::ostream* os) {
  *os << static_cast<int>(r.style) << " [";
  for (const auto& v : r.cells) {
    // get_if gives null instead of throwing when the cell holds no text. The other branch then
    // takes the cell for a double, so a further alternative in the variant would need its own
    // branch here, or std::get would throw.
    if (const auto* t = std::get_if<std::string>(&v)) {
      *os << *t << "|";
    } else {
      *os << std::get<double>(v) << "|";
    }
  }
  *os << "] sumOf";
  for (int i : r.sumOf) *os << " " << i;
}

}  // namespace calvara

namespace calvara::testing {

// A 4 × 2 red PNG, as a logo.
inline constexpr char kLogo[] =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAIAAADwyuo0AAAAEElEQVR4nGM4IScHRwzIHABv"
    "CgghBqXSdgAAAABJRU5ErkJggg==";

// Several entries are irregular on purpose of coverage: 7.ª B's room has spaces around it, 7.ª C
// has no room, 7.ª A and 8.ª A share "Sala 10" in different shifts, lesson e2 has no teacher, b3
// overrides its hours to 0, and some codes and short names are empty. In the morning the big break
// takes the place of the gap after the second period: 07:50–08:35 is followed by 08:55–09:40, not
// 08:40. The tests expect these names, times and capacities literally, so a change here breaks
// expectations elsewhere.
inline nlohmann::ordered_json exportSchoolJson() {
  return nlohmann::ordered_json::parse(R"({
 "format": "calvara", "version": 1,
 "school": {"name": "Escola Secundária de Boane", "locality": "Boane", "country": "MZ",
   "year": 2025, "logo": null, "primaryColor": "#3d1c06", "accentColor": "#c9a25e",
   "genderSeparation": false, "genderSeparationFromGrade": 7,
   "signatures": ["O Director Pedagógico", " "]},
 "days": [{"name": "Segunda-feira", "active": true}, {"name": "Terça-feira", "active": true},
   {"name": "Quarta-feira", "active": false}, {"name": "Quinta-feira", "active": true},
   {"name": "Sexta-feira", "active": true}, {"name": "Sábado", "active": false}],
 "shifts": [
   {"id": "s1", "name": "Manhã", "start": "07:00", "duration": 45, "gap": 5, "periods": 4,
    "bigBreakAfter": 2, "bigBreakDuration": 20},
   {"id": "s2", "name": "Tarde", "start": "13:00", "duration": 45, "gap": 0, "periods": 3,
    "bigBreakAfter": 0, "bigBreakDuration": 0}],
 "rooms": [{"id": "lab", "name": "Laboratório", "capacity": 2},
   {"id": "gin", "name": "Ginásio", "capacity": 1}],
 "subjects": [
   {"id": "mat", "code": "MAT", "name": "Matemática", "short": "", "color": "#6b3e1e",
    "maxPerDay": null, "double": false, "roomId": null, "roomHours": null, "area": "Ciências",
    "pref": "none", "sameGenderTeacher": false},
   {"id": "bio", "code": "BIO", "name": "Biologia", "short": "Bio", "color": "#1f6f8b",
    "maxPerDay": null, "double": true, "roomId": "lab", "roomHours": null, "area": "Ciências",
    "pref": "none", "sameGenderTeacher": false},
   {"id": "efi", "code": "", "name": "Educação Física", "short": "", "color": "#2b8a3e",
    "maxPerDay": null, "double": false, "roomId": "gin", "roomHours": null, "area": "",
    "pref": "none", "sameGenderTeacher": false},
   {"id": "por", "code": "PORT", "name": "Português", "short": "Port.", "color": "#aa3355",
    "maxPerDay": null, "double": false, "roomId": null, "roomHours": null, "area": "Línguas",
    "pref": "none", "sameGenderTeacher": false}],
 "plan": {"columns": [{"id": "c7", "grade": 7, "section": "", "source": "Plano"},
   {"id": "c8", "grade": 8, "section": "", "source": "Plano"}],
   "rows": [{"subjectId": "mat", "hours": {"c7": 4, "c8": 3}},
     {"subjectId": "bio", "hours": {"c7": 2, "c8": 2}},
     {"subjectId": "efi", "hours": {"c7": 1, "c8": 0}},
     {"subjectId": "por", "hours": {"c7": 3, "c8": 3}}]},
 "classes": [
   {"id": "k1", "name": "7.ª A", "grade": 7, "section": "", "gender": "X", "shiftId": "s1",
    "room": "Sala 10", "directorId": "t1"},
   {"id": "k2", "name": "7.ª B", "grade": 7, "section": "", "gender": "X", "shiftId": "s1",
    "room": " Sala 2 ", "directorId": null},
   {"id": "k3", "name": "8.ª A", "grade": 8, "section": "", "gender": "X", "shiftId": "s2",
    "room": "Sala 10", "directorId": "t1"},
   {"id": "k4", "name": "7.ª C", "grade": 7, "section": "", "gender": "X", "shiftId": "s1",
    "room": "", "directorId": null}],
 "teachers": [
   {"id": "t1", "code": "AM", "name": "Ana Macuácua", "gender": "F", "phone": "",
    "subjects": "", "maxPerWeek": null, "maxPerDay": null, "unavailable": []},
   {"id": "t2", "code": "BC", "name": "Bento Cossa", "gender": "M", "phone": "",
    "subjects": "", "maxPerWeek": null, "maxPerDay": null, "unavailable": []},
   {"id": "t3", "code": "", "name": "Carla Dimande", "gender": "F", "phone": "",
    "subjects": "", "maxPerWeek": null, "maxPerDay": 2, "unavailable": ["0|s1|1"]},
   {"id": "t4", "code": "DE", "name": "Dinis Elias", "gender": "M", "phone": "",
    "subjects": "", "maxPerWeek": null, "maxPerDay": null, "unavailable": []}],
 "lessons": [
   {"id": "m1", "classId": "k1", "subjectId": "mat", "teacherId": "t1", "hoursOverride": null,
    "manual": false},
   {"id": "b1", "classId": "k1", "subjectId": "bio", "teacherId": "t2", "hoursOverride": null,
    "manual": false},
   {"id": "e1", "classId": "k1", "subjectId": "efi", "teacherId": "t4", "hoursOverride": null,
    "manual": false},
   {"id": "p1", "classId": "k1", "subjectId": "por", "teacherId": "t3", "hoursOverride": null,
    "manual": false},
   {"id": "m2", "classId": "k2", "subjectId": "mat", "teacherId": "t1", "hoursOverride": null,
    "manual": false},
   {"id": "b2", "classId": "k2", "subjectId": "bio", "teacherId": "t2", "hoursOverride": null,
    "manual": false},
   {"id": "e2", "classId": "k2", "subjectId": "efi", "teacherId": null, "hoursOverride": null,
    "manual": false},
   {"id": "m3", "classId": "k3", "subjectId": "mat", "teacherId": "t3", "hoursOverride": null,
    "manual": false},
   {"id": "b3", "classId": "k3", "subjectId": "bio", "teacherId": "t2", "hoursOverride": 0,
    "manual": false},
   {"id": "b4", "classId": "k4", "subjectId": "bio", "teacherId": "t4", "hoursOverride": null,
    "manual": false}],
 "fixed": [],
 "rules": {"maxPerDayDefault": 2, "teacherMaxPerDay": 3, "teacherMaxPerWeek": 24,
   "maxGapConsecutive": 10, "timeLimit": 60, "seed": 1},
 "timetable": {"generatedAt": "2025-01-01T00:00:00.000Z", "engine": "calvara", "seconds": 1,
   "provenMinimum": false, "stoppedByUser": false, "classGaps": 0, "dataSignature": "0a1b2c3d",
   "placements": [], "unplaced": []}
})");
}

// A teacher with no limits of its own and always available.
inline nlohmann::ordered_json teacherJson(const std::string& id, const std::string& code,
                                          const std::string& name) {
  // Each two-element list becomes a key and its value, and the whole becomes an object. The two
  // nullptr limits are written as JSON null. The empty list is spelled json::array() because empty
  // braces would not give an array.
  return {{"id", id},
          {"code", code},
          {"name", name},
          {"gender", ""},
          {"phone", ""},
          {"subjects", ""},
          {"maxPerWeek", nullptr},
          {"maxPerDay", nullptr},
          {"unavailable", nlohmann::json::array()}};
}

// "m1 0 0 2" → lesson m1, day 0, period 0, length 2; a fifth word "out" stores inRoom false.
inline nlohmann::ordered_json placementsJson(const std::vector<std::string>& blocks) {
  // Starts as an explicit array: a default-constructed value is null, and with no blocks it would
  // stay null instead of becoming [].
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const std::string& block : blocks) {
    std::istringstream in(block);
    std::string lesson, flag;
    // These values stand when the text ends early: at the end of the stream the extraction fails
    // before it touches the variable, so "m1 0 0" keeps length 1. A word that is not a number
    // behaves differently: "m1 0 0 out" stores 0 as the length and never reads the flag, so "out"
    // needs the length written before it.
    int day = 0, period = 0, length = 1;
    in >> lesson >> day >> period >> length >> flag;
    nlohmann::ordered_json p = {{"lessonId", lesson},
                                {"day", day},
                                {"period", period},
                                {"length", length},
                                {"locked", false}};
    // The key is written only for "out". Other placements leave it absent, so they also exercise
    // how the reader treats a placement without it. A different fifth word is ignored.
    if (flag == "out") p["inRoom"] = false;
    out.push_back(p);
  }
  return out;
}

// Builds the document by way of its file text, so a test gets what the reader makes of the JSON
// and not a hand-filled structure. The blocks replace the empty placement list of the base school;
// nothing here checks that their lesson ids exist or that they fit together, which lets a test
// place clashing lessons.
inline SchoolDocument exportSchool(const std::vector<std::string>& blocks = {}) {
  nlohmann::ordered_json j = exportSchoolJson();
  j["timetable"]["placements"] = placementsJson(blocks);
  // The result is unwrapped without a check, so the fixture text has to remain readable by
  // readDocument; an edit that breaks it affects every test that calls this function.
  return readDocument(fileText(j)).value();
}

}  // namespace calvara::testing
