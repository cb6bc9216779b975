// The data pages' queries as the user interface calls them: JSON arguments in, JSON out.
#include <gtest/gtest.h>

#include "core/api/queries.h"
#include "core/store/actions.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using json = nlohmann::json;
using testing::tinySchool;

// Sends the data pages' queries by name, with JSON arguments, to a store holding a tiny school,
// and compares the JSON that comes back. Tests that need more than the tiny school change a
// document first and open it through this helper. It takes the document by value, so the caller's
// copy stays free for further edits without touching the store already opened.
DocumentStore openStore(SchoolDocument doc) {
  DocumentStore store;
  store.open(std::move(doc), "/a.horario");
  return store;
}

TEST(PageQueries, AnswerWithTheJsonThePagesRead) {
  DocumentStore store;
  store.open(testing::tinySchool(), "/a.horario");
  // Number cells treat bad input by field: 14.6 periods is brought to 12 and committed, an empty
  // maxPerDay commits null, but an empty capacity or the year 1999 goes back to the stored value
  // without a commit. In the column dialog 9.6 rounds to 10, where sections are enabled; at grade
  // 7 they are not, so section "A" is ignored and the existing 7.ª column is found.
  const struct {
    const char* name;
    json args;
    json expected;
  } cases[] = {
      // The cells name their field; its range is the core's.
      {"leaveNumberCell",
       {{"typed", "14.6"}, {"stored", 6}, {"field", "shift.periods"}},
       {{"shown", "12"}, {"commit", true}, {"value", 12.0}}},
      {"leaveNumberCell",
       {{"typed", ""}, {"stored", 4}, {"field", "subject.maxPerDay"}},
       {{"shown", ""}, {"commit", true}, {"value", nullptr}}},
      {"leaveNumberCell",
       {{"typed", ""}, {"stored", 4}, {"field", "room.capacity"}},
       {{"shown", "4"}, {"commit", false}, {"value", 4.0}}},
      {"leaveNumberCell",
       {{"typed", "1999"}, {"stored", 2025}, {"field", "school.year"}},
       {{"shown", "2025"}, {"commit", false}, {"value", 2025.0}}},
      {"textCellMessage", {{"field", "shift.name"}, {"text", " "}}, "Obrigatório"},
      {"textCellMessage", {{"field", "teacher.code"}, {"text", ""}}, "Obrigatório"},
      {"textCellMessage", {{"field", "teacher.name"}, {"text", ""}}, nullptr},
      {"textCellMessage", {{"field", "shift.start"}, {"text", "8h"}}, "hh:mm"},
      {"textCellMessage", {{"field", "shift.start"}, {"text", "8:00"}}, nullptr},
      {"planColumnDialog",
       {{"grade", 9.6}, {"section", "a"}},
       {{"grade", 10}, {"sectionEnabled", true}, {"exists", false}}},
      {"planColumnDialog",
       {{"grade", ""}, {"section", "A"}},
       {{"grade", 1}, {"sectionEnabled", false}, {"exists", false}}},
      {"planColumnDialog",
       {{"grade", 7}, {"section", "A"}},
       {{"grade", 7}, {"sectionEnabled", false}, {"exists", true}}},
      {"curricularAreas", json::object(), {"Ciências"}},
      {"roomUsage", json::object(), {{"r1", "BIO"}}},
      {"subjectDeleteQuestion",
       {{"id", "mat"}},
       "Apagar a disciplina \"Matemática\"?\nSerão também apagadas 1 atribuição(ões) desta "
       "disciplina."},
  };
  for (const auto& c : cases) {
    auto answer = query(store, c.name, c.args);
    // Stops here on a refusal, because the next line dereferences the answer.
    ASSERT_TRUE(answer.ok()) << c.name << ": " << answer.error();
    EXPECT_EQ(*answer, c.expected) << c.name << " " << c.args.dump();
  }
}

TEST(PageQueries, RefuseMistypedArgumentsAndAMissingDocument) {
  DocumentStore store;
  // Asked before a school is opened, so the missing document is the reason for the refusal.
  EXPECT_EQ(query(store, "shiftRows", json::object()).error(), "Não há nenhuma escola aberta.");
  store.open(testing::tinySchool(), "/a.horario");
  // A number sent as text is refused by type, and the message names both the query and the key.
  EXPECT_EQ(query(store, "leaveNumberCell", {{"typed", "3"}, {"stored", "6"}}).error(),
            "A consulta leaveNumberCell tem argumentos inválidos (stored: esperava-se um número ou "
            "null).");
  EXPECT_EQ(query(store, "leaveNumberCell", {{"typed", "3"}, {"stored", 6}, {"field", "shift.x"}})
                .error(),
            "Campo desconhecido: shift.x.");
  // shift.name is a known field, so it gets another message than the unknown shift.x above.
  EXPECT_EQ(
      query(store, "leaveNumberCell", {{"typed", "3"}, {"stored", 6}, {"field", "shift.name"}})
          .error(),
      "O campo «Turno» não é um número.");
  EXPECT_EQ(query(store, "fieldRules", {{"form", "escola"}}).error(),
            "Formulário desconhecido: escola.");
  EXPECT_EQ(query(store, "roomDeleteQuestion", {{"id", "r9"}}).error(), "Sala não encontrada.");
}

TEST(PageQueries, VerificationIssuesComeByLevelWithTheirButtons) {
  DocumentStore store;
  store.open(testing::tinySchool(), "/a.horario");
  const json answer = *query(store, "verificationIssues", json::object());
  EXPECT_EQ(answer["errors"],
            json::array({{{"page", "atribuicoes"},
                          {"pageLabel", "Atribuições"},
                          {"message", "Falta o professor de Biologia na turma 7.ª A."}}}));
  // With nothing to warn about the list is empty, not null.
  EXPECT_EQ(answer["warnings"], json::array());
}
TEST(DataEntryViews, PlanColumnsSortByGradeThenSectionWithTheirTooltips) {
  SchoolDocument doc = tinySchool();
  // Added as 10 B, 10 A and then 1, so that document order cannot pass for sorted order.
  doc.plan.columns.edit().push_back(PlanColumn{"c10b", 10, "B", "Plano nacional"});
  doc.plan.columns.edit().push_back(PlanColumn{"c10a", 10, "A", ""});
  doc.plan.columns.edit().push_back(PlanColumn{"c1", 1, "", "Definido pela escola"});
  doc.plan.rows.edit()[0].hours.set("c10b", 4);
  DocumentStore store = openStore(doc);
  const json view = *query(store, "planTable", json::object());
  std::vector<std::string> labels;
  for (const json& c : view["columns"]) labels.push_back(c["label"]);
  EXPECT_EQ(labels, (std::vector<std::string>{"1.ª", "7.ª", "10.ª A", "10.ª B"}));
  // Indexes follow the sorted view: 3 is 10.ª B and 2 is 10.ª A, whose empty source shows as a
  // dash.
  EXPECT_EQ(view["columns"][3]["tooltip"],
            json({"10.ª B — Matemática e Ciências Naturais (Ciências)", "Fonte: Plano nacional"}));
  EXPECT_EQ(view["columns"][2]["tooltip"][1], "Fonte: —");
  // A column without hours totals 0, while its cell in a row is null.
  EXPECT_EQ(view["totals"], json({0, 8, 0, 4}));
  EXPECT_EQ(view["rows"][0]["hours"], json({nullptr, 5, nullptr, 4}));
}
TEST(DataEntryViews, AssignmentsSortFilterAndCountLessonsWithoutTeacher) {
  SchoolDocument doc = tinySchool();
  doc.classes.edit().push_back(SchoolClass{"k2", "7.ª B", 7, "", "X", "s1"});
  doc.classes.edit().push_back(SchoolClass{"k3", "10.ª A", 10, "", "X", "s1"});
  doc.lessons.edit().push_back(Lesson{"l3", "k3", "mat"});  // no plan column: 0 periods
  doc.lessons.edit().push_back(Lesson{"l4", "k2", "bio", std::nullopt});
  doc.lessons.edit().push_back(Lesson{"l5", "k2", "mat", "t1"});
  // Its class does not exist; the row is still listed, last and with a dash for the class name.
  doc.lessons.edit().push_back(Lesson{"l6", "gone", "mat"});
  DocumentStore store = openStore(doc);
  // Rows go class by class, with grade 10 after grade 7, and Biologia before Matemática within a
  // class, hence l2 before l1. The withoutTeacher filter also keeps l3 and l6, which the count
  // below leaves out.
  const struct {
    json args;
    std::vector<std::string> ids;
    json emptyText = nullptr;
  } cases[] = {
      {json::object(), {"l2", "l1", "l4", "l5", "l3", "l6"}},
      {{{"classId", "k2"}}, {"l4", "l5"}},
      {{{"teacherId", "t1"}}, {"l1", "l5"}},
      {{{"withoutTeacher", true}}, {"l2", "l4", "l3", "l6"}},
      {{{"classId", "k3"}, {"teacherId", "t1"}}, {}, "Nenhuma linha corresponde à pesquisa."},
  };
  for (const auto& c : cases) {
    const json view = *query(store, "assignments", c.args);
    std::vector<std::string> ids;
    for (const json& r : view["rows"]) ids.push_back(r["id"]);
    EXPECT_EQ(ids, c.ids) << c.args.dump();
    // The count ignores the filter: with k2 chosen only l4 is shown without a teacher, yet it
    // stays 2.
    EXPECT_EQ(view["withoutTeacher"], 2) << c.args.dump();  // l2 and l4 have periods
    EXPECT_EQ(view["emptyText"], c.emptyText) << c.args.dump();
  }
  // Empties only the local document; the first store keeps its lessons and is queried again below.
  doc.lessons.edit().clear();
  DocumentStore none = openStore(doc);
  // A school with no assignments gets its own text, different from the one for a filter that
  // matches nothing.
  EXPECT_EQ((*query(none, "assignments", json::object()))["emptyText"],
            "Sem atribuições. Crie turmas e preencha o plano de estudos.");
  const json all = *query(store, "assignments", json::object());
  EXPECT_EQ(all["rows"][4]["canDelete"], true);  // plan gives 0
  // Row 0 is l2, which has periods in the plan and so cannot be deleted.
  EXPECT_EQ(all["rows"][0]["canDelete"], false);
  EXPECT_EQ(all["rows"][5]["className"], "—");
  // The 10 periods are the teacher's two Matemática lessons, l1 and l5, at 5 each.
  EXPECT_EQ(all["rows"][3]["teacherLabel"], "AM — Ana Macuácua (10 t)");  // l5
  EXPECT_EQ(all["rows"][2]["teacherLabel"], nullptr);
  const json choices = *query(store, "teacherChoices", json::object());
  EXPECT_EQ(choices, json::array({{{"value", "t1"}, {"label", "AM — Ana Macuácua (10 t)"}}}));
}
// A warning needs separation switched on and a class of gender M or F. A teacher of unknown gender
// gets a request to fill it in, a differing one gets the mismatch text, and a class marked X gets
// none.
TEST(DataEntryViews, GenderRuleWarnsOnlyForSeparatedClassesAndSameGenderSubjects) {
  const struct {
    const char* classGender;
    const char* teacherGender;
    bool separation;
    json warning;
  } cases[] = {
      {"M", "", true, "Indique o género de Ana Macuácua (regra: professor do mesmo género)"},
      {"M", "F", true, "O professor não é do mesmo género da turma"},
      {"F", "F", true, nullptr},
      {"X", "M", true, nullptr},
      {"M", "F", false, nullptr},
  };
  for (const auto& c : cases) {
    SchoolDocument doc = tinySchool();
    doc.school.genderSeparation = c.separation;
    doc.classes.edit()[0].gender = c.classGender;
    doc.teachers.edit()[0].gender = c.teacherGender;
    doc.subjects.edit()[0].sameGenderTeacher = true;
    DocumentStore store = openStore(doc);
    // The filter puts the teacher's lesson in row 0; unfiltered, l2 comes first and has no
    // teacher.
    const json view = *query(store, "assignments", {{"teacherId", "t1"}});
    EXPECT_EQ(view["rows"][0]["warning"], c.warning) << c.classGender << c.teacherGender;
  }
}
TEST(DataEntryViews, AvailabilityGridsShowActiveDaysAndPeriodStarts) {
  SchoolDocument doc = tinySchool();
  doc.days.edit()[5].active = true;
  // The mark reads day, shift, period, counted from zero: "5|s1|1" is Saturday's second period.
  // Saturday must be active, as set above, to have a column.
  doc.teachers.edit()[0].unavailable = {"5|s1|1"};
  DocumentStore store = openStore(doc);
  const json view = *query(store, "availability", {{"id", "t1"}});
  EXPECT_EQ(view["title"], "Indisponibilidade — Ana Macuácua");
  const json& grid = view["grids"][0];
  ASSERT_EQ(grid["days"].size(), 6u);
  EXPECT_EQ(grid["days"][5]["heading"], "Sáb");
  EXPECT_EQ(grid["days"][0]["marks"].size(), 6u);
  EXPECT_EQ(grid["rows"][1]["heading"], "2.º 07:50");
  EXPECT_EQ(grid["rows"][1]["cells"][5]["marked"], true);
  EXPECT_EQ(grid["rows"][1]["cells"][5]["label"], "Sábado 2.º tempo");
  // The day before in the same row is free, so the mark sits in its own column only.
  EXPECT_EQ(grid["rows"][1]["cells"][4]["tooltip"], "Disponível");
}
TEST(DataEntryViews, BadgesAndQuestionsCountWhatTheyConcern) {
  SchoolDocument doc = tinySchool();
  doc.classes.edit().push_back(SchoolClass{"k2", "10.ª B", 10, "B", "X", "s1"});
  doc.teachers.edit()[0].unavailable = {"5|s1|0", "5|s1|1"};  // Saturday, not active
  DocumentStore store = openStore(doc);
  const json classes = *query(store, "classesTable", json::object());
  // 5 periods of Matemática and 3 of Biologia make 8, out of 5 active days of 6 periods.
  EXPECT_EQ(classes["rows"][0]["badge"]["text"], "8 / 30");
  EXPECT_EQ(classes["rows"][0]["badge"]["color"], "green");
  // Grade 10 has no column in the plan, so there is no load to show.
  EXPECT_EQ(classes["rows"][1]["badge"]["text"], "sem plano");
  const json teachers = *query(store, "teachersTable", json::object());
  // Marks on an inactive day still count.
  EXPECT_EQ(teachers["rows"][0]["marksLabel"], "2 tempos");
  EXPECT_EQ(teachers["rows"][0]["load"]["text"], "5 / 24");
  // Deleting a class takes its assignments along, whereas deleting a teacher keeps them without
  // one.
  EXPECT_EQ(*query(store, "classDeleteQuestion", {{"id", "k1"}}),
            "Apagar a turma 7.ª A?\nSerão também apagadas as suas 2 atribuições.");
  EXPECT_EQ(*query(store, "teacherDeleteQuestion", {{"id", "t1"}}),
            "Apagar o professor Ana Macuácua?\nAs suas 1 atribuições ficam sem professor.");
}

}  // namespace
}  // namespace calvara
