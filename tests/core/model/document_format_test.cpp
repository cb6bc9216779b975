#include "core/model/document_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "school_fixture.h"

namespace calvara {
namespace {

using nlohmann::ordered_json;
using testing::fileText;
using testing::tinySchoolJson;

std::string invalid(const std::string& inner) {
  return "O ficheiro tem dados inválidos (" + inner + ").";
}

TEST(ReadDocument, RefusesBadFilesWithTheFirstBreach) {
  const struct {
    const char* name;
    std::function<std::string()> text;
    std::string message;
  } cases[] = {
      {"five days",
       [] {
         auto j = tinySchoolJson();
         j["days"].erase(5);
         return fileText(j);
       },
       invalid("days: esperava-se uma lista de exactamente 6 dias")},
      {"version 2, rest valid",
       [] {
         auto j = tinySchoolJson();
         j["version"] = 2;
         return fileText(j);
       },
       std::string(kMessageNewerVersion)},
      {"version 1.5 with broken data",
       [] {
         auto j = tinySchoolJson();
         j["version"] = 1.5;
         j["days"] = 3;
         return fileText(j);
       },
       std::string(kMessageNewerVersion)},
      {"version as text",
       [] {
         auto j = tinySchoolJson();
         j["version"] = "1";
         return fileText(j);
       },
       invalid("version: esperava-se um número inteiro")},
      {"a JSON array", [] { return std::string("[1, 2]"); }, std::string(kMessageNotCalvaraFile)},
      {"format with a capital",
       [] {
         auto j = tinySchoolJson();
         j["format"] = "Calvara";
         return fileText(j);
       },
       std::string(kMessageNotCalvaraFile)},
      {"not JSON", [] { return std::string("calvara {"); }, std::string(kMessageDamagedFile)},
      {"invalid UTF-8",
       [] {
         auto text = fileText(tinySchoolJson());
         text.replace(text.find("Maputo"), 1, "\xff");
         return text;
       },
       std::string(kMessageDamagedFile)},
      {"grade 13 in the second class",
       [] {
         auto j = tinySchoolJson();
         auto second = j["classes"][0];
         second["grade"] = 13;
         j["classes"].push_back(second);
         return fileText(j);
       },
       invalid("classes.1.grade: esperava-se um número inteiro de 1 a 12")},
      {"block length 3",
       [] {
         auto j = tinySchoolJson();
         j["timetable"]["placements"][0]["length"] = 3;
         return fileText(j);
       },
       invalid("timetable.placements.0.length: esperava-se 1 ou 2")},
      {"hours not whole",
       [] {
         auto j = tinySchoolJson();
         j["plan"]["rows"][1]["hours"]["c7"] = 2.5;
         return fileText(j);
       },
       invalid("plan.rows.1.hours.c7: esperava-se um número inteiro ou null")},
      {"missing school name",
       [] {
         auto j = tinySchoolJson();
         j["school"].erase("name");
         return fileText(j);
       },
       invalid("school.name: campo obrigatório em falta")},
      {"class gender outside the list",
       [] {
         auto j = tinySchoolJson();
         j["classes"][0]["gender"] = "m";
         return fileText(j);
       },
       invalid("classes.0.gender: esperava-se \"M\", \"F\" ou \"X\"")},
      {"room capacity 0",
       [] {
         auto j = tinySchoolJson();
         j["rooms"][0]["capacity"] = 0;
         return fileText(j);
       },
       invalid("rooms.0.capacity: esperava-se um número inteiro igual ou superior a 1")},
      {"year beyond int",
       [] {
         auto j = tinySchoolJson();
         j["school"]["year"] = 1e20;
         return fileText(j);
       },
       invalid("school.year: número inteiro fora do intervalo admitido")},
      {"time limit infinite",
       [] {
         auto text = fileText(tinySchoolJson());
         text.replace(text.find("\"timeLimit\": 60"), 15, "\"timeLimit\": 1e999");
         return text;
       },
       invalid("rules.timeLimit: esperava-se um número")},
      // No text longer than 10,000 characters, whatever the field; the logo is an image of at
      // most 3 MB in Base64.
      {"a teacher's name of 10,001 letters",
       [] {
         auto j = tinySchoolJson();
         j["teachers"][0]["name"] = std::string(10'001, 'a');
         return fileText(j);
       },
       invalid("teachers.0.name: esperava-se um texto de no máximo 10 000 caracteres")},
      {"a signature of 10,001 letters",
       [] {
         auto j = tinySchoolJson();
         j["school"]["signatures"][1] = std::string(10'001, 'a');
         return fileText(j);
       },
       invalid("school.signatures.1: esperava-se um texto de no máximo 10 000 caracteres")},
      {"a column of the plan named with 10,001 letters",
       [] {
         auto j = tinySchoolJson();
         j["plan"]["rows"][1]["hours"][std::string(10'001, 'c')] = 1;
         return fileText(j);
       },
       invalid("plan.rows.1.hours: esperava-se um texto de no máximo 10 000 caracteres")},
      {"a logo of 9 MB",
       [] {
         auto j = tinySchoolJson();
         j["school"]["logo"] = "data:image/png;base64," + std::string(9 << 20, 'A');
         return fileText(j);
       },
       invalid("school.logo: esperava-se uma imagem de no máximo 6 MB")},
  };
  for (const auto& c : cases) {
    auto result = readDocument(c.text());
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.error(), c.message) << c.name;
  }
}

TEST(ReadDocument, TextsOfTheirBoundOpen) {
  auto j = tinySchoolJson();
  // Two bytes each: the bound counts characters.
  std::string name;
  for (int i = 0; i < 10'000; ++i) name += "ã";
  j["school"]["name"] = name;
  j["school"]["logo"] = "data:image/png;base64," + std::string(4 << 20, 'A');
  auto result = readDocument(fileText(j));
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result->school.name, name);
}

// Every page that picks or edits a record by its id would take two records with one id for one.
TEST(ReadDocument, RefusesARecordWhoseIdRepeatsAnEarlierOneOfItsList) {
  const struct {
    std::vector<std::string> list;  // the path to the list in the tiny school
    std::string key;
  } cases[] = {
      {{"shifts"}, "id"},
      {{"rooms"}, "id"},
      {{"subjects"}, "id"},
      {{"plan", "columns"}, "id"},
      {{"plan", "rows"}, "subjectId"},
      {{"classes"}, "id"},
      {{"teachers"}, "id"},
      {{"lessons"}, "id"},
      {{"fixed"}, "id"},
  };
  for (const auto& c : cases) {
    std::string location;
    for (const std::string& part : c.list) location += part + ".";
    SCOPED_TRACE(location);
    auto j = tinySchoolJson();
    ordered_json* list = &j;
    for (const std::string& part : c.list) list = &(*list)[part];
    // A copy of the first record, with other values but the same identity, after the others.
    ordered_json copy = (*list)[0];
    if (copy.contains("name")) copy["name"] = "Outro nome";
    const std::size_t at = list->size();
    list->push_back(copy);
    auto result = readDocument(fileText(j));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), invalid(location + std::to_string(at) + "." + c.key +
                                      ": identificador repetido, já usado em " + location + "0"));
  }
  // Equal ids in lists of different records are no repetition.
  auto j = tinySchoolJson();
  j["rooms"][0]["id"] = "k1";
  EXPECT_TRUE(readDocument(fileText(j)).ok());
}

TEST(ReadDocument, AByteOrderMarkBeforeTheTextIsNoDamage) {
  const std::string text = fileText(tinySchoolJson());
  auto doc = readDocument("\xEF\xBB\xBF" + text);
  ASSERT_TRUE(doc.ok()) << doc.error();
  EXPECT_EQ(writeDocument(*doc), text);
  // Only at the start, and only whole.
  EXPECT_EQ(readDocument(" \xEF\xBB\xBF" + text).error(), kMessageDamagedFile);
  EXPECT_EQ(readDocument("\xEF\xBB" + text).error(), kMessageDamagedFile);
}

TEST(ReadDocument, MissingOptionalKeysOpenAndAreWrittenBackPresent) {
  auto j = tinySchoolJson();
  j["subjects"][0].erase("area");
  j["subjects"][0].erase("roomHours");
  j["timetable"]["placements"][0]["inRoom"] = false;
  j["timetable"].erase("classGaps");
  auto withTimetable = readDocument(fileText(j));
  ASSERT_TRUE(withTimetable.ok()) << withTimetable.error();
  EXPECT_EQ(withTimetable->timetable->classGaps, 0);
  EXPECT_FALSE(withTimetable->timetable->edited.has_value());

  j.erase("timetable");
  auto doc = readDocument(fileText(j));
  ASSERT_TRUE(doc.ok()) << doc.error();
  EXPECT_FALSE(doc->timetable.has_value());
  auto written = ordered_json::parse(writeDocument(*doc));
  EXPECT_EQ(written["subjects"][0]["area"], "");
  EXPECT_TRUE(written["subjects"][0]["roomHours"].is_null());
  EXPECT_FALSE(written.contains("timetable"));
}

TEST(ReadDocument, NullTimetableMeansNone) {
  auto j = tinySchoolJson();
  j["timetable"] = nullptr;
  auto doc = readDocument(fileText(j));
  ASSERT_TRUE(doc.ok());
  EXPECT_FALSE(doc->timetable.has_value());
}

TEST(ReadDocument, KeepsVersionWholeFloatsAndHoursOrderAndDropsUnknownKeys) {
  auto j = tinySchoolJson();
  j["version"] = 0;
  j["classes"][0]["grade"] = 7.0;
  j["classes"][0]["nickname"] = "dropped";
  j["plan"]["rows"][0]["hours"] = ordered_json::parse(R"({"zz": 1, "c7": null, "aa": 2})");
  auto doc = readDocument(fileText(j));
  ASSERT_TRUE(doc.ok()) << doc.error();
  EXPECT_EQ(doc->version, 0);
  EXPECT_EQ(doc->classes[0].grade, 7);
  std::string written = writeDocument(*doc);
  EXPECT_EQ(written.find("nickname"), std::string::npos);
  EXPECT_NE(
      written.find("\"hours\": {\n     \"zz\": 1,\n     \"c7\": null,\n     \"aa\": 2\n    }"),
      std::string::npos);
  EXPECT_NE(written.find("\"version\": 0,"), std::string::npos);
}

TEST(WriteDocument, NewPlanRowsFollowTheColumnOrder) {
  SchoolDocument doc = testing::tinySchool();
  doc.plan.columns.edit().insert(doc.plan.columns.edit().begin(),
                                 {"c6", 6, "", "Definido pela escola"});
  PlanRow row = makePlanRow(doc.plan, "new");
  row.hours.set("c7", 2);
  doc.plan.rows.edit().push_back(row);
  auto written = ordered_json::parse(writeDocument(doc));
  EXPECT_EQ(written["plan"]["rows"][2]["hours"].dump(), R"({"c6":null,"c7":2})");
}

// No UTF-8 text can hold half a surrogate pair, and every text read must be one the interface can
// show: it becomes U+FFFD, as a browser shows it, and stays that when written and read again.
TEST(ReadDocument, ALoneSurrogateEscapeBecomesTheReplacementCharacter) {
  const struct {
    const char* escaped;
    const char* read;
  } cases[] = {
      {"Ma\\ud800puto", "Ma\xEF\xBF\xBDputo"},
      {"Ma\\udfffputo", "Ma\xEF\xBF\xBDputo"},
      {"\\ud83d\\ude00 \\ude00\\ud83d", "\xF0\x9F\x98\x80 \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\\ud83d\\u0041",
       "\xEF\xBF\xBD"
       "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.escaped);
    auto text = fileText(tinySchoolJson());
    text.replace(text.find("Maputo"), 6, c.escaped);
    auto doc = readDocument(text);
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(doc->school.locality, c.read);
    const std::string written = writeDocument(*doc);
    EXPECT_EQ(readDocument(written)->school.locality, c.read);
    EXPECT_EQ(writeDocument(*readDocument(written)), written);
  }
}

TEST(WriteDocument, WritesTheFileFormItReads) {
  std::string text = fileText(tinySchoolJson());
  auto doc = readDocument(text);
  ASSERT_TRUE(doc.ok());
  EXPECT_EQ(writeDocument(*doc), text);
}

TEST(WriteDocument, KeepsTheEnginesTeacherGapsBesideTheClassGaps) {
  auto j = tinySchoolJson();
  ordered_json timetable;
  for (auto& [key, value] : j["timetable"].items()) {
    timetable[key] = value;
    if (key == "classGaps") {
      timetable["teacherGaps"] = 3;
      timetable["teacherGapsLowerBound"] = 2;
    }
  }
  j["timetable"] = timetable;
  const std::string text = fileText(j);
  auto doc = readDocument(text);
  ASSERT_TRUE(doc.ok()) << doc.error();
  EXPECT_EQ(doc->timetable->teacherGaps, 3);
  EXPECT_EQ(doc->timetable->teacherGapsLowerBound, 2);
  EXPECT_EQ(writeDocument(*doc), text);
}

TEST(WriteDocument, KeepsTheTimetableItWasAdjustedFrom) {
  auto j = tinySchoolJson();
  j["timetable"]["reference"] = {{"generatedAt", "2026-09-01T08:00:00.000Z"},
                                 {"leastMoves", 2},
                                 {"movesProven", true},
                                 {"placements", j["timetable"]["placements"]}};
  const std::string text = fileText(j);
  auto doc = readDocument(text);
  ASSERT_TRUE(doc.ok()) << doc.error();
  ASSERT_TRUE(doc->timetable->reference);
  EXPECT_EQ(doc->timetable->reference->leastMoves, 2);
  EXPECT_EQ(doc->timetable->reference->placements, doc->timetable->placements);
  EXPECT_EQ(writeDocument(*doc), text);
  j["timetable"]["reference"]["placements"][0]["day"] = "segunda";
  EXPECT_FALSE(readDocument(fileText(j)).ok());
}

TEST(WriteDocument, CompactFormHoldsTheSameDocument) {
  SchoolDocument doc = testing::tinySchool();
  std::string compact = writeDocumentCompact(doc);
  EXPECT_EQ(compact.find("\n"), std::string::npos);
  EXPECT_EQ(compact.rfind("{\"format\":\"calvara\",\"version\":1,\"school\":{", 0), 0u);
  auto back = readDocument(compact);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, doc);
}

TEST(WriteDocument, EachMemberIsItsPartOfTheCompactForm) {
  SchoolDocument doc = testing::tinySchool();
  const auto whole = nlohmann::json::parse(writeDocumentCompact(doc));
  for (const auto& [key, value] : whole.items()) {
    if (key == "format" || key == "version") continue;
    auto member = writeDocumentMember(doc, key);
    ASSERT_TRUE(member) << key;
    EXPECT_EQ(nlohmann::json::parse(*member), value) << key;
  }
  doc.timetable.reset();
  EXPECT_EQ(writeDocumentMember(doc, "timetable"), "null");
  for (const char* unknown : {"format", "version", "x", ""}) {
    EXPECT_FALSE(writeDocumentMember(doc, unknown)) << unknown;
  }
}

TEST(WriteDocument, BenchSchoolsRoundTripByteForByte) {
  std::filesystem::path dir(CALVARA_BENCH_DIR);
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no benchmark schools at " << dir;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".horario") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    auto doc = readDocument(text);
    ASSERT_TRUE(doc.ok()) << entry.path() << ": " << doc.error();
    EXPECT_TRUE(writeDocument(*doc) == text) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace calvara
