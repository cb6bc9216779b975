// The data check finds, before any run, the shortages the engine proves by counting, in the
// engine's own words: one small school per bound, its finding, and the engine's reason (or
// warning) for the same school naming the same teacher, class, lesson or room.
#include "core/timetable/counting_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/check_data.h"
#include "core/model/document_format.h"
#include "core/timetable/problem.h"
#include "engine/solver.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using Json = nlohmann::ordered_json;

// "d|s1|p" for every period of the morning outside `free` on the given days.
Json busyExcept(std::initializer_list<int> days, std::initializer_list<int> free) {
  Json out = Json::array();
  for (int d : days)
    for (int p = 0; p < 6; ++p)
      if (std::find(free.begin(), free.end(), p) == free.end())
        out.push_back(std::to_string(d) + "|s1|" + std::to_string(p));
  return out;
}

Json lesson(const std::string& id, const std::string& cls, const std::string& subject,
            const std::string& teacher) {
  return {{"id", id},
          {"classId", cls},
          {"subjectId", subject},
          {"teacherId", teacher},
          {"hoursOverride", nullptr},
          {"manual", false}};
}

// The tiny school, taught, with a second class 7.ª B whose lessons Ana Macuácua teaches too.
Json twoClasses() {
  Json j = testing::solvableSchoolJson();
  Json b = j["classes"][0];
  b["id"] = "k2";
  b["name"] = "7.ª B";
  j["classes"].push_back(b);
  j["lessons"].push_back(lesson("l3", "k2", "mat", "t1"));
  j["lessons"].push_back(lesson("l4", "k2", "bio", "t1"));
  return j;
}

Json teacher(const std::string& id, const std::string& name, Json unavailable) {
  return {{"id", id},
          {"code", id},
          {"name", name},
          {"gender", "M"},
          {"phone", ""},
          {"subjects", ""},
          {"maxPerWeek", nullptr},
          {"maxPerDay", nullptr},
          {"unavailable", unavailable}};
}

// What a reason says after "… não cabe(m): " (the whole text when it names no blocks), with a
// small first letter.
std::string said(std::string text) {
  for (const std::string head : {" não cabem: ", " não cabe: "}) {
    if (const size_t at = text.find(head); at != std::string::npos) {
      text.erase(0, at + head.size());
      break;
    }
  }
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(text[0]));
  return text;
}

struct Case {
  const char* name;
  std::function<Json()> school;
  const char* page;
  const char* finding;   // the whole text of the data check's one counting finding
  bool warning = false;  // the engine says it in a warning (a room), not in a block's reason
};

const Case kCases[] = {
    {"TeacherWithFewerFreePeriodsThanLessons",
     [] {
       Json j = twoClasses();
       j["fixed"] = Json::array();
       j["teachers"][0]["unavailable"] = busyExcept({0, 1, 2, 3, 4}, {0, 1, 2});
       return j;
     },
     "professores",
     "Ana Macuácua tem 16 tempos atribuídos, mas só cabem 15 nos tempos em que está disponível "
     "(indisponível em parte de: Segunda-feira, Terça-feira, Quarta-feira, Quinta-feira e "
     "Sexta-feira). Torne Ana Macuácua disponível em mais tempos (Professores)."},
    {"TeacherDailyMaximumAgainstTheWeek",
     [] {
       Json j = twoClasses();
       j["teachers"][0]["unavailable"] = Json::array();
       j["teachers"][0]["maxPerDay"] = 3;
       return j;
     },
     "professores",
     "Ana Macuácua tem 16 tempos atribuídos, mas só cabem 15 com o seu máximo de 3 tempos por "
     "dia. Aumente o máximo por dia de Ana Macuácua para 4 (Professores)."},
    {"SubjectDailyMaximumAgainstTheTeachersDays",
     [] {
       Json j = testing::solvableSchoolJson();
       j["subjects"][0]["maxPerDay"] = 1;
       j["teachers"][0]["unavailable"] = busyExcept({3, 4}, {});
       return j;
     },
     "disciplinas",
     "2 tempos de 7.ª A / Matemática não cabem: com o máximo de 1 tempo por dia da disciplina e "
     "Ana Macuácua disponível só em 3 dias, dos 5 tempos semanais só cabem 3. Aumente o máximo "
     "por dia da disciplina Matemática para 2 (Disciplinas) ou torne Ana Macuácua disponível em "
     "mais tempos (Professores)."},
    {"DoubleBlocksAgainstThePauseRule",
     [] {
       Json j = testing::solvableSchoolJson();
       j["rules"]["maxGapConsecutive"] = 4;
       return j;
     },
     "calendario",
     "O bloco de 2 tempos de 7.ª A / Biologia não cabe: no turno Manhã as pausas entre tempos são "
     "de 5 min ou mais e a «Folga máxima para tempos seguidos» é de 4 min, por isso não há dois "
     "tempos seguidos para os blocos de 2 tempos de Biologia. Aumente a «Folga máxima para tempos "
     "seguidos» para 5 min (Calendário e turnos) ou desligue «Tempos duplos» da disciplina "
     "Biologia (Disciplinas)."},
    {"OneReasonForTheLessonsOfOneSubjectNamesTheirClasses",
     [] {
       Json j = twoClasses();
       j["rules"]["maxGapConsecutive"] = 4;
       return j;
     },
     "calendario",
     "2 blocos de 2 tempos de Biologia das turmas 7.ª A e 7.ª B não cabem: no turno Manhã as "
     "pausas entre tempos são de 5 min ou mais e a «Folga máxima para tempos seguidos» é de 4 "
     "min, por isso não há dois tempos seguidos para os blocos de 2 tempos de Biologia. Aumente a "
     "«Folga máxima para tempos seguidos» para 5 min (Calendário e turnos) ou desligue «Tempos "
     "duplos» da disciplina Biologia (Disciplinas)."},
    {"ClassLessonsMatchedToThePeriodsAllAreFree",
     [] {
       Json j = testing::solvableSchoolJson();
       j["fixed"] = Json::array();
       j["teachers"][0]["unavailable"] = busyExcept({0, 1, 2}, {0, 1});
       for (const Json& busy : busyExcept({3, 4}, {}))
         j["teachers"][0]["unavailable"].push_back(busy);
       j["teachers"].push_back(teacher("t2", "Bento Sitoe", j["teachers"][0]["unavailable"]));
       j["lessons"][1]["teacherId"] = "t2";
       return j;
     },
     "professores",
     "As aulas de Matemática e Biologia da turma 7.ª A somam 8 tempos, mas a turma e os seus "
     "professores só estão livres ao mesmo tempo em 6 tempos (1.º e 2.º tempos de Segunda-feira, "
     "Terça-feira e Quarta-feira). Torne Ana Macuácua disponível em mais tempos (Professores)."},
    {"RoomPeriodsAgainstItsPlaces",
     [] {
       // Four classes of a two-period morning, each with three periods of Biologia in the
       // laboratory (one class at a time), each taught by another teacher.
       Json j = testing::solvableSchoolJson();
       j["shifts"][0]["periods"] = 2;
       j["plan"]["rows"][0]["hours"]["c7"] = 0;
       j["subjects"][1]["double"] = false;
       j["subjects"][1]["roomHours"] = 3;
       j["fixed"] = Json::array();
       j["lessons"] = Json::array();
       for (int i = 1; i <= 4; ++i) {
         const std::string n = std::to_string(i);
         Json c = j["classes"][0];
         c["id"] = "k" + n;
         c["name"] = "7.ª " + std::string(1, static_cast<char>('A' + i - 1));
         c["room"] = "Sala " + n;
         if (i > 1) j["classes"].push_back(c);
         if (i > 1) j["teachers"].push_back(teacher("t" + n, "Professor " + n, Json::array()));
         j["lessons"].push_back(lesson("l" + n, "k" + n, "bio", "t" + n));
       }
       return j;
     },
     "disciplinas",
     "A sala Laboratório tem 12 tempos por semana das turmas do turno Manhã, mas com a lotação de "
     "1 turma só cabem lá 10: 2 tempos ficam fora da sala. Aumente a lotação da sala ou reduza os "
     "tempos na sala das disciplinas que a usam (Disciplinas).",
     true},
};

TEST(CountingCheck, FindsWhatTheEngineProvesInItsWords) {
  for (const Case& c : kCases) {
    Json j = c.school();
    j["rules"]["timeLimit"] = 5;
    const SchoolDocument doc = readDocument(testing::fileText(j)).value();
    const std::vector<DataIssue> found = countingIssues(doc);
    ASSERT_EQ(found.size(), 1u) << c.name << ": " << (found.empty() ? "" : found[1].message);
    EXPECT_EQ(found[0].level, "warning") << c.name;
    EXPECT_EQ(found[0].page, c.page) << c.name;
    EXPECT_EQ(found[0].message, c.finding) << c.name;

    engine::SolveOptions options;
    options.workers = 2;
    const EngineResult result = engine::solve(buildProblem(doc), options);
    if (c.warning) {
      EXPECT_TRUE(std::any_of(result.issues.begin(), result.issues.end(),
                              [&](const EngineIssue& i) { return i.message == c.finding; }))
          << c.name;
      continue;
    }
    ASSERT_FALSE(result.unplaced.empty()) << c.name;
    // The engine's reason tells of the blocks it left out, then says what the data check says.
    bool same = false;
    for (const auto& u : result.unplaced) same = same || said(u.message) == said(found[0].message);
    EXPECT_TRUE(same) << c.name << ": " << result.unplaced[0].message;
  }
}

// What the record checks already report is not said twice: a teacher above the weekly maximum, a
// class above its shift's periods.
TEST(CountingCheck, LeavesToTheRecordChecksWhatTheyReport) {
  const std::function<void(Json&)> cases[] = {
      [](Json& j) { j["teachers"][0]["maxPerWeek"] = 7; },
      [](Json& j) { j["lessons"][0]["hoursOverride"] = 28; },
  };
  for (const auto& change : cases) {
    Json j = testing::solvableSchoolJson();
    change(j);
    const SchoolDocument doc = readDocument(testing::fileText(j)).value();
    EXPECT_FALSE(checkData(doc).empty());
    EXPECT_EQ(countingIssues(doc), std::vector<DataIssue>{});
  }
}

}  // namespace
}  // namespace calvara
