/*
 * Compares the findings checkData reports for a school with exact lists, and the badge counts made
 * from such findings. A table case takes the JSON of a small school without findings, changes it,
 * turns it into file text, reads that back as a document and runs the checks. Since whole lists
 * are compared, a finding too many, a missing one or another order fails the case. The helpers at
 * the top build the JSON records that the cases add.
 */
#include "core/model/check_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/new_school.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using Json = nlohmann::ordered_json;

// The tiny school with every lesson taught: nothing to report.
Json cleanSchool() {
  Json j = testing::tinySchoolJson();
  // Without a teacher here, the second lesson would add its own finding to the cases below.
  j["lessons"][1]["teacherId"] = "t1";
  return j;
}

SchoolDocument read(const Json& j) {
  auto doc = readDocument(testing::fileText(j));
  // ASSERT cannot be used in a function that returns a value, so a text that does not read is
  // recorded as a failure here and the checks then run on an empty document.
  EXPECT_TRUE(doc.ok()) << doc.error();
  return doc.ok() ? *doc : SchoolDocument{};
}

Json shift(const std::string& id, const std::string& name, const std::string& start,
           int periods = 6, int bigBreakAfter = 3, int duration = 45) {
  // Times are in minutes. As an example, a start at 23:30 with two periods and no big break ends
  // 45 + 5 + 45 = 95 minutes later, at 01:05, which is the case past midnight below.
  return {{"id", id},
          {"name", name},
          {"start", start},
          {"duration", duration},
          {"gap", 5},
          {"periods", periods},
          {"bigBreakAfter", bigBreakAfter},
          {"bigBreakDuration", 25}};
}

Json schoolClass(const std::string& id, const std::string& name, int grade,
                 const std::string& room = "", const std::string& shiftId = "s1") {
  // The empty section gives no finding for a class of grade 7, but it does for grade 10, as the
  // case with 10.ª A shows.
  return {{"id", id},      {"name", name},       {"grade", grade}, {"section", ""},
          {"gender", "X"}, {"shiftId", shiftId}, {"room", room},   {"directorId", nullptr}};
}

Json lesson(const std::string& id, const std::string& classId, const std::string& subjectId,
            const Json& teacherId = "t1") {
  // With null, the lesson keeps its normal number of periods; some cases set 0 or 40 here to
  // replace it.
  return {{"id", id},
          {"classId", classId},
          {"subjectId", subjectId},
          {"teacherId", teacherId},
          {"hoursOverride", nullptr},
          {"manual", false}};
}

DataIssue err(const char* page, const char* message) { return {"error", page, message}; }
DataIssue warn(const char* page, const char* message) { return {"warning", page, message}; }

// The check on gender needs three things at once: the separation switched on for the school, the
// mark on the subject, and a class that is not mixed ("X"). A teacher without a gender then gives
// a warning, one of the other gender an error.
void sameGender(Json& j, const char* classGender, const char* teacherGender) {
  j["school"]["genderSeparation"] = true;
  j["subjects"][1]["sameGenderTeacher"] = true;
  j["classes"][0]["gender"] = classGender;
  j["teachers"][0]["gender"] = teacherGender;
}

// One change can trip several checks. With 40 periods for the second lesson the class has 5 + 40 =
// 45, which is over the 30 of its shift and also over the teacher's maximum of 24. Limits that
// just meet are fine: a shift that starts at 12:15, when the morning ends, does not overlap it,
// while one at 12:00 does.
TEST(CheckData, ReportsEachCheckWithItsLevelPageAndMessage) {
  const struct {
    const char* name;
    std::function<void(Json&)> change;
    std::vector<DataIssue> issues;
  } cases[] = {
      {"clean", [](Json&) {}, {}},
      {"school name blank",
       [](Json& j) { j["school"]["name"] = " \t"; },
       {err("escola", "Falta o nome da escola.")}},
      {"no active day",
       [](Json& j) {
         // With no active day the shift offers 0 periods, so the 8 periods of the class raise a
         // second error.
         for (auto& d : j["days"]) d["active"] = false;
       },
       {err("calendario", "Não há nenhum dia lectivo activo."),
        err("turmas", "A turma 7.ª A tem 8 tempos semanais, mas o turno só oferece 0.")}},
      {"start 25:00, only its own errors, no overlap",
       [](Json& j) {
         // A big break after period 3 of 3 already counts as too late, and the bad start does not
         // hide that warning. The next shift has its break within its 6 periods and gets just the
         // error for the start. The two share the same start text, yet no overlap is reported.
         j["shifts"].push_back(shift("s2", "Noite", "25:00", 3, 3));
         j["shifts"].push_back(shift("s3", "Tarde", "25:00"));
       },
       {err("calendario", "Turno Noite: hora de início inválida."),
        warn("calendario", "Turno Noite: o intervalo maior está depois do último tempo."),
        err("calendario", "Turno Tarde: hora de início inválida.")}},
      {"no periods",
       [](Json& j) { j["shifts"].push_back(shift("s2", "Noite", "19:00", 4, 0, 0)); },
       {err("calendario", "Turno Noite: configuração inválida.")}},
      {"past midnight",
       [](Json& j) { j["shifts"].push_back(shift("s2", "Noite", "23:30", 2, 0)); },
       {err("calendario", "Turno Noite: termina depois da meia-noite.")}},
      {"big break after the last period",
       [](Json& j) { j["shifts"].push_back(shift("s2", "Noite", "18:00", 3, 4)); },
       {warn("calendario", "Turno Noite: o intervalo maior está depois do último tempo.")}},
      {"shifts overlap",
       [](Json& j) { j["shifts"].push_back(shift("s2", "Tarde", "12:00")); },
       {err("calendario", "Os turnos Manhã e Tarde sobrepõem-se.")}},
      {"shifts touch at 12:15",
       [](Json& j) { j["shifts"].push_back(shift("s2", "Tarde", "12:15")); },
       {}},
      {"subject codes repeated in any case and spacing",
       [](Json& j) {
         // Codes are compared trimmed and without regard to case. Three subjects with the same
         // code give one finding, which shows MAT although the first one is written "mat".
         j["subjects"][0]["code"] = "mat";
         j["subjects"][1]["code"] = " MAT";
         Json third = j["subjects"][0];
         third["id"] = "fis";
         third["code"] = "Mat";
         j["subjects"].push_back(third);
       },
       {err("disciplinas", "Código de disciplina repetido: MAT.")}},
      {"teacher codes repeated",
       [](Json& j) {
         Json t = j["teachers"][0];
         t["id"] = "t2";
         t["code"] = " am ";
         t["name"] = "Alberto Mondlane";
         j["teachers"].push_back(t);
       },
       {err("professores", "Código de professor repetido: AM.")}},
      {"class names repeated",
       [](Json& j) { j["classes"].push_back(schoolClass("k2", " 7.ª a", 7)); },
       {err("turmas", "Nome de turma repetido: 7.ª A.")}},
      {"blank codes",
       [](Json& j) {
         // Blanks count as no code, just like the empty text below; the message then uses the name
         // of the record.
         j["subjects"][1]["code"] = "  ";
         j["teachers"][0]["code"] = "";
       },
       {err("disciplinas", "A disciplina \"Biologia\" não tem código."),
        err("professores", "O professor \"Ana Macuácua\" não tem código.")}},
      {"class checks one class after the other",
       [](Json& j) {
         // A shift that does not exist offers 0 periods, hence the second error for 7.ª A. The
         // 10.ª A has no lessons and so no such error; its findings follow after those of the
         // first class.
         j["classes"][0]["shiftId"] = "gone";
         Json second = schoolClass("k2", "10.ª A", 10, "", "gone");
         j["classes"].push_back(second);
       },
       {err("turmas", "A turma 7.ª A não tem turno."),
        err("turmas", "A turma 7.ª A tem 8 tempos semanais, mas o turno só oferece 0."),
        err("turmas", "A turma 10.ª A não tem turno."),
        warn("turmas", "A turma 10.ª A (2.º ciclo) não tem secção."),
        warn("turmas", "Não há plano de estudos para a turma 10.ª A.")}},
      {"more periods than the shift offers",
       [](Json& j) { j["lessons"][1]["hoursOverride"] = 40; },
       {err("turmas", "A turma 7.ª A tem 45 tempos semanais, mas o turno só oferece 30."),
        warn("professores", "Ana Macuácua tem 45 tempos semanais (máximo 24).")}},
      {"shared room within one shift",
       [](Json& j) {
         j["shifts"].push_back(shift("s2", "Tarde", "13:00"));
         // Rooms are compared trimmed and without regard to case, but only within a shift. This
         // class uses the room in the afternoon and k4 has another one, so only 7.ª A and 7.ª C
         // are named.
         j["classes"].push_back(schoolClass("k2", "7.ª B", 7, "sala 1 ", "s2"));
         j["classes"].push_back(schoolClass("k3", "7.ª C", 7, " SALA 1"));
         j["classes"].push_back(schoolClass("k4", "7.ª D", 7, "Sala 2"));
       },
       {warn("turmas",
             "As turmas 7.ª A, 7.ª C (turno Manhã) têm a mesma sala (Sala 1), mas não podem "
             "estar lá ao mesmo tempo. Indique uma sala diferente para cada turma.")}},
      {"lesson of a missing class or subject",
       [](Json& j) {
         // The two lessons give the same text, and it is listed once for each, not merged.
         j["lessons"].push_back(lesson("l3", "gone", "mat"));
         j["lessons"].push_back(lesson("l4", "k1", "gone"));
       },
       {err("atribuicoes", "Há uma atribuição de turma ou disciplina inexistente."),
        err("atribuicoes", "Há uma atribuição de turma ou disciplina inexistente.")}},
      {"lesson without teacher",
       [](Json& j) { j["lessons"][1]["teacherId"] = nullptr; },
       {err("atribuicoes", "Falta o professor de Biologia na turma 7.ª A.")}},
      {"0-period lesson without teacher",
       [](Json& j) {
         j["lessons"][1]["teacherId"] = nullptr;
         // A lesson of 0 periods needs no teacher, so the finding of the case above does not
         // appear.
         j["lessons"][1]["hoursOverride"] = 0;
       },
       {}},
      {"teacher gone",
       [](Json& j) { j["lessons"][1]["teacherId"] = "t9"; },
       {err("atribuicoes", "O professor de Biologia na turma 7.ª A já não existe.")}},
      {"same gender, mixed class", [](Json& j) { sameGender(j, "X", ""); }, {}},
      {"same gender, teacher without gender",
       [](Json& j) { sameGender(j, "M", ""); },
       {warn("atribuicoes",
             "Biologia exige professor do mesmo género: indique o género de Ana Macuácua.")}},
      {"same gender, teacher of the other gender",
       [](Json& j) { sameGender(j, "M", "F"); },
       {err("atribuicoes",
            "Biologia na turma 7.ª A: o professor Ana Macuácua não é do mesmo género da turma.")}},
      {"same gender, rule off",
       [](Json& j) {
         sameGender(j, "M", "F");
         // Only the switch of the school goes back; the mark on the subject and the two genders
         // stay, and the check is still silent.
         j["school"]["genderSeparation"] = false;
       },
       {}},
      {"three lessons of one pair",
       [](Json& j) {
         // The number in the message counts pairs of class and subject, not lessons: three lessons
         // of one pair give 1.
         j["lessons"].push_back(lesson("l3", "k1", "mat"));
         j["lessons"].push_back(lesson("l4", "k1", "mat"));
       },
       {err("atribuicoes", "Há 1 disciplina(s) repetida(s) na mesma turma.")}},
      {"two repeated pairs",
       [](Json& j) {
         j["lessons"].push_back(lesson("l3", "k1", "bio"));
         j["lessons"].push_back(lesson("l4", "k1", "mat", nullptr));
         // Index 3 is l4, which has no teacher. With 0 periods it is spared the finding for a
         // missing teacher, yet it still counts as a repeat.
         j["lessons"][3]["hoursOverride"] = 0;
       },
       {err("atribuicoes", "Há 2 disciplina(s) repetida(s) na mesma turma.")}},
      {"teacher over own weekly maximum",
       [](Json& j) { j["teachers"][0]["maxPerWeek"] = 7; },
       {warn("professores", "Ana Macuácua tem 8 tempos semanais (máximo 7).")}},
  };
  for (const auto& c : cases) {
    // Built anew for each case, since `change` edits it in place.
    Json j = cleanSchool();
    c.change(j);
    EXPECT_EQ(checkData(read(j)), c.issues) << c.name;
  }
}

TEST(CheckData, EmptyBlankSchoolWithANameIsAllRight) {
  testing::SequentialIds ids;
  EXPECT_TRUE(
      checkData(newSchool("Escola", "", 2026, SchoolTemplate::kBlank, false, 7, ids)).empty());
  // A name of one blank counts as missing, and it is the only finding: the blank template adds
  // none of its own.
  EXPECT_EQ(checkData(newSchool(" ", "", 2026, SchoolTemplate::kBlank, false, 7, ids)),
            (std::vector<DataIssue>{err("escola", "Falta o nome da escola.")}));
}

TEST(NavigationBadges, CountErrorsPerPageAndAllOnVerification) {
  std::vector<DataIssue> issues = {
      err("turmas", "a"),     err("turmas", "b"),       warn("turmas", "c"),
      err("calendario", "d"), warn("professores", "e"),
  };
  // The pairs come in a fixed order of pages, those at 0 included. Warnings are left out, so
  // turmas has 2 and calendario 1, and verificacao shows their sum of 3.
  EXPECT_EQ(navigationBadges(issues), (std::vector<std::pair<std::string, int>>{{"escola", 0},
                                                                                {"calendario", 1},
                                                                                {"disciplinas", 0},
                                                                                {"plano", 0},
                                                                                {"turmas", 2},
                                                                                {"professores", 0},
                                                                                {"atribuicoes", 0},
                                                                                {"verificacao", 3},
                                                                                {"horario", 0},
                                                                                {"impressao", 0}}));
  // An error filed under horario does not show on the badge of that page, and issuePageLabel has
  // no label for it either.
  EXPECT_EQ(navigationBadge({err("horario", "x")}, "horario"), 0);
  EXPECT_EQ(issuePageLabel("calendario"), "Calendário");
  EXPECT_EQ(issuePageLabel("horario"), "");
}

}  // namespace
}  // namespace calvara
