// The named edits, run through perform as the user interface runs them: arguments, undo steps
// and what the edits of the plan, classes, teachers and assignments pages change.
#include "core/store/actions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/api/queries.h"
#include "core/model/class_groups.h"
#include "core/model/derived.h"
#include "core/model/new_school.h"
#include "core/model/sync_lessons.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using json = nlohmann::json;
using testing::SequentialIds;
using testing::tinySchool;

// Opening records no undo step and leaves the document unchanged, so the counts of steps in the
// tests below cover only the actions they perform.
DocumentStore openStore(SchoolDocument doc) {
  DocumentStore store;
  store.open(std::move(doc), "/a.horario");
  return store;
}

// Returns the first lesson of the class whose subject has this code, or null, so tests also use it
// as a yes-or-no check. Lessons whose subject no longer exists are passed over. The pointer leads
// into doc, so callers read what they need before the next edit.
const Lesson* lessonOf(const SchoolDocument& doc, std::string_view classId, std::string_view code) {
  for (const Lesson& l : doc.lessons) {
    const Subject* s = findSubject(doc, l.subjectId);
    if (l.classId == classId && s && s->code == code) return &l;
  }
  return nullptr;
}

TEST(DataEntryActions, TogglingMarksAddsAllUnlessAllArePresentAndKeepsTextOrder) {
  using Marks = std::vector<std::string>;
  // A mark is written as day, shift and period. If even one toggled mark is missing, the missing
  // ones are added and none is removed: with "1|s1|0" present, toggling periods 0 and 1 adds
  // period 1. Only when all are present are they removed, and marks outside the toggled set, such
  // as "5|s1|0", stay.
  const struct {
    Marks before;
    Marks toggled;
    Marks after;
  } cases[] = {
      {{}, {"0|s1|2"}, {"0|s1|2"}},
      {{"0|s1|2"}, {"0|s1|2"}, {}},
      // A day half marked becomes wholly marked; wholly marked, it is cleared.
      {{"1|s1|0"}, {"1|s1|0", "1|s1|1"}, {"1|s1|0", "1|s1|1"}},
      {{"1|s1|0", "1|s1|1", "5|s1|0"}, {"1|s1|0", "1|s1|1"}, {"5|s1|0"}},
      // Plain text order: period 10 before period 2; repeats are stored once.
      {{"0|s1|2"}, {"0|s1|10", "0|s1|10"}, {"0|s1|10", "0|s1|2"}},
  };
  for (const auto& c : cases) {
    SchoolDocument doc = tinySchool();
    // Sets the starting marks before the store is opened, so they are not part of any undo step.
    doc.teachers.edit()[0].unavailable = c.before;
    DocumentStore store = openStore(doc);
    ASSERT_TRUE(perform(store, "toggleUnavailable", {{"id", "t1"}, {"marks", c.toggled}}).ok());
    EXPECT_EQ(store.doc()->teachers[0].unavailable, c.after) << json(c.toggled).dump();
  }
}

TEST(DataEntryActions, ChangingASectionReplacesTheLessonsNobodyWorkedOn) {
  // The same generator serves the new school and the later actions, so that a class, teacher or
  // lesson cannot get an id already in use.
  SequentialIds ids;
  SchoolDocument doc =
      newSchool("Escola", "Maputo", 2025, SchoolTemplate::kMozambique, false, 7, ids);
  DocumentStore store = openStore(doc);
  const std::string shift = doc.shifts[0].id;
  ASSERT_TRUE(
      perform(
          store, "addClasses",
          {{"grade", 10}, {"label", "a"}, {"section", "A"}, {"shiftId", shift}, {"gender", "auto"}},
          ids)
          .ok());
  ASSERT_TRUE(perform(store, "addTeacher", json::object(), ids).ok());
  // The new school starts without classes or teachers, so the ones just added are at position 0.
  const std::string cls = store.doc()->classes[0].id;
  const std::string teacher = store.doc()->teachers[0].id;
  EXPECT_EQ(store.doc()->classes[0].name, "10.ª A");
  // These three must exist from section A. Without this check the calls below would follow a null
  // pointer, and a missing FRA at the end would prove nothing.
  ASSERT_TRUE(lessonOf(*store.doc(), cls, "HIST") && lessonOf(*store.doc(), cls, "GEO") &&
              lessonOf(*store.doc(), cls, "FRA"));
  // The lesson is looked up in the current document each time, because every action may replace
  // what an earlier pointer led to.
  ASSERT_TRUE(perform(store, "setLesson",
                      {{"id", lessonOf(*store.doc(), cls, "HIST")->id},
                       {"field", "teacherId"},
                       {"value", teacher}})
                  .ok());
  ASSERT_TRUE(perform(store, "setLesson",
                      {{"id", lessonOf(*store.doc(), cls, "GEO")->id},
                       {"field", "hoursOverride"},
                       {"value", 2}})
                  .ok());

  // Changing the section also creates lessons, so this call needs the id generator as well.
  ASSERT_TRUE(
      perform(store, "setClass", {{"id", cls}, {"field", "section"}, {"value", "B"}}, ids).ok());

  const SchoolDocument& after = *store.doc();
  EXPECT_TRUE(lessonOf(after, cls, "HIST"));  // has a teacher
  EXPECT_TRUE(lessonOf(after, cls, "GEO"));   // has an adjustment
  // Nobody worked on FRA and section B does not give it, so it goes, while the sciences that B
  // does give appear.
  EXPECT_FALSE(lessonOf(after, cls, "FRA"));
  for (const char* code : {"BIO", "QUI", "FIS"}) EXPECT_TRUE(lessonOf(after, cls, code)) << code;
  // The five steps are addClasses, addTeacher, two times setLesson, and setClass.
  EXPECT_EQ(store.past().size(), 5u);  // the section and its lessons: one undo step
}

TEST(DataEntryActions, EmptyingAPlanCellRemovesOnlyTheLessonsThatCameFromIt) {
  const struct {
    const char* name;
    std::optional<std::string> teacherId;
    std::optional<int> hoursOverride;
    bool manual;
    bool kept;
  } cases[] = {
      {"untouched", std::nullopt, std::nullopt, false, false},
      {"with a teacher", "t1", std::nullopt, false, true},
      {"with an adjustment", std::nullopt, 2, false, true},
      {"manual", std::nullopt, std::nullopt, true, true},
  };
  // A value of null and a value of 0 both empty the cell, so each case runs with both and expects
  // the same outcome.
  for (const json& emptied : {json(nullptr), json(0)}) {
    for (const auto& c : cases) {
      SchoolDocument doc = tinySchool();
      Lesson& bio = doc.lessons.edit()[1];
      bio.teacherId = c.teacherId;
      bio.hoursOverride = c.hoursOverride;
      bio.manual = c.manual;
      DocumentStore store = openStore(doc);
      ASSERT_TRUE(perform(store, "setPlanCell",
                          {{"subjectId", "bio"}, {"columnId", "c7"}, {"value", emptied}})
                      .ok());
      const SchoolDocument& after = *store.doc();
      // The column's key stays in the row with an empty value. Removing the key would make find
      // return null, and this line would follow it.
      EXPECT_EQ(*after.plan.rows[1].hours.find("c7"), std::nullopt) << c.name;
      EXPECT_EQ(lessonOf(after, "k1", "BIO") != nullptr, c.kept) << c.name;
      EXPECT_TRUE(lessonOf(after, "k1", "MAT")) << c.name;
      // The fixed placement of biology goes with its lesson.
      EXPECT_EQ(after.fixed.size(), c.kept ? 1u : 0u) << c.name;
      // The cell, the lesson and its fixed placement change together, so one undo brings all of
      // them back.
      EXPECT_EQ(store.past().size(), 1u) << c.name;
    }
  }
}

TEST(DataEntryActions, CommandsCountAsAChangeEvenWhenTheyChangeNothing) {
  // The first two rows are commands, recorded even if the document ends up equal. The others set a
  // value and are recorded only if it differs from the stored one. The comparison uses the normal
  // form: " am " becomes "AM", which the teacher already has, so no step is made.
  const struct {
    const char* action;
    json args;
    bool recorded;
  } cases[] = {
      // Every lesson of the class already has a teacher.
      {"assignClassTeacher", {{"classId", "k1"}, {"teacherId", "t1"}}, true},
      {"updateFromPlan", json::object(), true},
      {"setPlanCell", {{"subjectId", "mat"}, {"columnId", "c7"}, {"value", 5}}, false},
      {"setLesson", {{"id", "l1"}, {"field", "teacherId"}, {"value", "t1"}}, false},
      {"setTeacher", {{"id", "t1"}, {"field", "code"}, {"value", " am "}}, false},
      {"toggleUnavailable", {{"id", "t1"}, {"marks", json::array()}}, false},
  };
  for (const auto& c : cases) {
    SchoolDocument doc = tinySchool();
    // With a teacher on biology too, assignClassTeacher finds nothing to fill in this class.
    doc.lessons.edit()[1].teacherId = "t1";
    DocumentStore store = openStore(doc);
    const SchoolDocument before = *store.doc();
    ASSERT_TRUE(perform(store, c.action, c.args).ok()) << c.action;
    // Checked for recorded rows too: a step may be added without the document's content changing.
    EXPECT_EQ(*store.doc(), before) << c.action;
    EXPECT_EQ(store.canUndo(), c.recorded) << c.action;
    EXPECT_EQ(store.dirty(), c.recorded) << c.action;
  }
}

TEST(DataEntryActions, MonodocenciaFillsOnlyLessonsWithoutTeacherZeroPeriodsIncluded) {
  SchoolDocument doc = tinySchool();
  doc.teachers.edit().push_back(Teacher{"t2", "BC", "Beto Cossa"});
  // An adjustment to 0 periods does not exempt a lesson: it still counts as lacking a teacher and
  // gets t2, while mathematics keeps t1.
  doc.lessons.edit()[1].hoursOverride = 0;
  DocumentStore store = openStore(doc);
  ASSERT_TRUE(perform(store, "assignClassTeacher", {{"classId", "k1"}, {"teacherId", "t2"}}).ok());
  EXPECT_EQ(store.doc()->lessons[0].teacherId, "t1");
  EXPECT_EQ(store.doc()->lessons[1].teacherId, "t2");
}

TEST(DataEntryActions, UpdateFromPlanReportsWhatItAddedAndRemoved) {
  SchoolDocument doc = tinySchool();
  doc.lessons.edit().erase(doc.lessons.edit().begin());     // MAT is wanted but missing
  doc.lessons.edit().push_back(Lesson{"l9", "k1", "zzz"});  // a subject the plan does not give
  DocumentStore store = openStore(doc);
  // Both runs use the same store. The first adds mathematics and removes l9, and the second finds
  // everything in place and reports zeros.
  const struct {
    const char* message;
  } runs[] = {{"1 acrescentada(s), 1 retirada(s)."}, {"0 acrescentada(s), 0 retirada(s)."}};
  for (const auto& run : runs) {
    // Uses performWithAnswer because the message is part of the result here, while the other tests
    // need only success or failure.
    auto answer = performWithAnswer(store, "updateFromPlan", json::object());
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(*answer, run.message);
  }
  // The second run is recorded as well, although it added and removed nothing.
  EXPECT_EQ(store.past().size(), 2u);
}

TEST(DataEntryActions, FieldRulesStoreTheNormalFormAndRefuseTheRest) {
  // Refused rows carry no check function, because for them the document must stay as it was. The
  // rows mark the limits: 41 hours and 61 periods a week are too many, while 0 hours and 20 a day
  // pass. Ids of shifts and teachers must exist, and a section is refused for a class of grade 7.
  // A second plan row or lesson for mathematics is refused because one is already there.
  const struct {
    const char* action;
    json args;
    bool ok;
    // A plain function pointer, so the lambdas in the rows must not capture anything.
    bool (*stored)(const SchoolDocument&);
  } cases[] = {
      {"setTeacher",
       {{"id", "t1"}, {"field", "code"}, {"value", " jm "}},
       true,
       [](const SchoolDocument& d) { return d.teachers[0].code == "JM"; }},
      {"setTeacher", {{"id", "t1"}, {"field", "code"}, {"value", "  "}}, false, nullptr},
      {"setTeacher", {{"id", "t1"}, {"field", "maxPerWeek"}, {"value", 61}}, false, nullptr},
      {"setTeacher",
       {{"id", "t1"}, {"field", "maxPerDay"}, {"value", nullptr}},
       true,
       [](const SchoolDocument& d) { return !d.teachers[0].maxPerDay; }},
      {"setTeacher",
       {{"id", "t1"}, {"field", "maxPerDay"}, {"value", 20}},
       true,
       [](const SchoolDocument& d) { return d.teachers[0].maxPerDay == 20; }},
      {"setTeacher",
       {{"id", "t1"}, {"field", "gender"}, {"value", nullptr}},
       true,
       [](const SchoolDocument& d) { return d.teachers[0].gender.empty(); }},
      {"setTeacher", {{"id", "t1"}, {"field", "gender"}, {"value", "X"}}, false, nullptr},
      {"setClass", {{"id", "k1"}, {"field", "name"}, {"value", " "}}, false, nullptr},
      {"setClass", {{"id", "k1"}, {"field", "section"}, {"value", "B"}}, false, nullptr},
      {"setClass", {{"id", "k1"}, {"field", "shiftId"}, {"value", "nope"}}, false, nullptr},
      {"setClass",
       {{"id", "k1"}, {"field", "directorId"}, {"value", nullptr}},
       true,
       [](const SchoolDocument& d) { return !d.classes[0].directorId; }},
      {"setClass",
       {{"id", "k1"}, {"field", "gender"}, {"value", "F"}},
       true,
       [](const SchoolDocument& d) { return d.classes[0].gender == "F"; }},
      {"setLesson", {{"id", "l2"}, {"field", "hoursOverride"}, {"value", 41}}, false, nullptr},
      {"setLesson",
       {{"id", "l2"}, {"field", "hoursOverride"}, {"value", 0}},
       true,
       [](const SchoolDocument& d) { return d.lessons[1].hoursOverride == 0; }},
      {"setLesson", {{"id", "l2"}, {"field", "teacherId"}, {"value", "ghost"}}, false, nullptr},
      {"setPlanCell", {{"subjectId", "mat"}, {"columnId", "c7"}, {"value", 41}}, false, nullptr},
      {"addPlanRow", {{"subjectId", "mat"}}, false, nullptr},
      {"addExtraLesson", {{"classId", "k1"}, {"subjectId", "mat"}}, false, nullptr},
      {"addTeacher", json::object(), true,
       [](const SchoolDocument& d) {
         // The new teacher is placed after the fixture's own, hence position 1.
         const Teacher& t = d.teachers[1];
         return t.name == "Novo professor" && t.code.empty() && !t.maxPerWeek &&
                t.unavailable.empty();
       }},
  };
  for (const auto& c : cases) {
    DocumentStore store = openStore(tinySchool());
    const SchoolDocument before = *store.doc();
    Status s = perform(store, c.action, c.args);
    // Has to stop the test on a mismatch: a refused row that succeeded would otherwise go on to a
    // null check function or a misleading comparison.
    ASSERT_EQ(s.ok(), c.ok) << c.action << " " << c.args.dump();
    if (c.ok) {
      EXPECT_TRUE(c.stored(*store.doc())) << c.args.dump();
    } else {
      EXPECT_EQ(*store.doc(), before) << c.args.dump();
    }
  }
}

TEST(DataEntryActions, NewPlanColumnsAreUniquePerGradeAndSection) {
  SchoolDocument doc = tinySchool();
  // The fixture has only grade 7, so a column for 10 B is added to have a section that can be
  // repeated.
  doc.plan.columns.edit().push_back(PlanColumn{"c10b", 10, "B", ""});
  // Grade 8 with "B" is added with an empty section. From grade 10 on the section is trimmed and
  // put in capitals before comparing, so " b " repeats the existing B, but " b1 " becomes a new
  // B1. An empty section differs from B and is added. Grade 13 is refused.
  const struct {
    int grade;
    const char* section;
    bool added;
    const char* storedSection;
  } cases[] = {
      {7, "", false, nullptr}, {7, "X", false, nullptr},  // below grade 10 the section is ignored
      {8, "B", true, ""},      {10, " b ", false, nullptr}, {10, " b1 ", true, "B1"},
      {10, "", true, ""},      {13, "", false, nullptr},
  };
  for (const auto& c : cases) {
    DocumentStore store = openStore(doc);
    // Asked before the column is added, since afterwards every added column would already exist.
    // The dialog's answer has to agree with what the action then does.
    auto dialog = query(store, "planColumnDialog", {{"grade", c.grade}, {"section", c.section}});
    Status s = perform(store, "addPlanColumn", {{"grade", c.grade}, {"section", c.section}});
    EXPECT_EQ(s.ok(), c.added) << c.grade << c.section;
    // For grade 13 only the refusal is checked; the dialog's answer is not read.
    if (c.grade <= 12) {
      EXPECT_EQ((*dialog)["exists"], !c.added) << c.grade << c.section;
    }
    if (!c.added) continue;
    // The new column goes to the end rather than into grade order: the one for grade 8 follows the
    // one for 10 B.
    const PlanColumn& made = store.doc()->plan.columns.get().back();
    EXPECT_EQ(made.section, c.storedSection);
    EXPECT_EQ(made.source, "Definido pela escola");
  }
}

TEST(DataEntryActions, NewClassesFollowTheChosenGender) {
  // The fixture separates genders from grade 7. In grade 9 "auto" therefore makes two classes with
  // the same letter, while in grade 5 it makes one mixed class. Choosing X or F makes exactly one
  // class, even in a separated grade.
  const struct {
    int grade;
    const char* gender;
    std::vector<std::string> names;
  } cases[] = {
      {9, "auto", {"9.ª A — Masculino", "9.ª A — Feminino"}},
      {9, "X", {"9.ª A"}},
      {9, "F", {"9.ª A — Feminino"}},
      {5, "auto", {"5.ª A"}},
  };
  for (const auto& c : cases) {
    SchoolDocument doc = tinySchool();
    // Starts without classes, so the names collected below are only the new ones and the first
    // free letter is A. The lessons are cleared too, because they belong to the class taken away.
    doc.classes = {};
    doc.lessons = {};
    doc.school.genderSeparation = true;
    DocumentStore store = openStore(doc);
    ASSERT_TRUE(perform(store, "addClasses",
                        {{"grade", c.grade},
                         {"label", " "},
                         {"section", "B"},
                         {"shiftId", "s1"},
                         {"gender", c.gender}})
                    .ok());
    std::vector<std::string> names;
    for (const SchoolClass& k : store.doc()->classes) {
      names.push_back(k.name);
      // Section B was passed in, but below grade 10 it is ignored and stored as empty.
      EXPECT_EQ(k.section, "");
    }
    EXPECT_EQ(names, c.names) << c.grade << c.gender;
  }
}

TEST(Actions, RunCascadesAsOneUndoableStep) {
  DocumentStore store;
  store.open(tinySchool(), "/a.horario");
  // Deleting biology also deletes its lesson l2. The undo below has to bring back both at once, so
  // the cascade may not be split into separate steps.
  ASSERT_TRUE(perform(store, "deleteSubject", {{"id", "bio"}}).ok());
  EXPECT_EQ(store.doc()->lessons.size(), 1u);
  EXPECT_EQ(store.past().size(), 1u);
  ASSERT_TRUE(store.undo());
  EXPECT_EQ(store.doc()->lessons.size(), 2u);
}

TEST(Actions, RefuseUnknownNamesAndBadArgumentsWithoutRecordingAStep) {
  // The rows cover an unknown action, a wrong type, a missing field, arguments that are not an
  // object, and a record that does not exist. In the first four the message names the action, and
  // a bad field is named together with what was expected.
  const struct {
    const char* name;
    nlohmann::json args;
    const char* message;
  } cases[] = {
      {"deleteEverything", nlohmann::json::object(), "Acção desconhecida: deleteEverything."},
      {"deleteClass",
       {{"id", 7}},
       "A acção deleteClass tem argumentos inválidos (id: esperava-se um texto)."},
      {"deletePlanRow",
       {{"id", "bio"}},
       "A acção deletePlanRow tem argumentos inválidos (subjectId: campo obrigatório em falta)."},
      {"deleteRoom", nlohmann::json::array(),
       "A acção deleteRoom tem argumentos inválidos (esperava-se um objecto)."},
      {"deleteRoom", {{"id", "r9"}}, "Sala não encontrada."},
  };
  for (const auto& c : cases) {
    // Each row gets its own store, so a step left behind by one refusal cannot be mistaken for
    // another's.
    DocumentStore store;
    store.open(tinySchool(), "/a.horario");
    Status s = perform(store, c.name, c.args);
    ASSERT_FALSE(s.ok()) << c.name;
    EXPECT_EQ(s.error(), c.message);
    // A refusal must leave neither an undo step nor unsaved changes, or the user could undo
    // something that never happened.
    EXPECT_FALSE(store.canUndo());
    EXPECT_FALSE(store.dirty());
  }
}

}  // namespace
}  // namespace calvara
