/*
 * Drives edits of single fields by action name and JSON arguments, the way they reach the document
 * store, and checks the outcome on the whole document. An accepted edit is stored in its field's
 * normal form and makes one undo step; storing an equal value makes none; a refused edit returns a
 * message and leaves document and history alone. Tables of cases open a new store for each entry,
 * so no case depends on another. The last test walks the field rules themselves, so a field added
 * there without a matching edit fails.
 */
#include "core/model/record_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/model/field_rules.h"
#include "core/store/actions.h"
#include "core/store/document_store.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using json = nlohmann::json;
using testing::tinySchool;

// The id must exist in the document, as the lookup's result is dereferenced unchecked. The
// reference points into that document and must not outlive it.
const Subject& subject(const SchoolDocument& d, const char* id) { return *findSubject(d, id); }

// Several fields change the value on its way in: colours become lower case, subject codes are
// trimmed and put in upper case (" ef " is stored as "EF"), and start times and areas are trimmed.
// A shift's name keeps its spaces. A whole number written as 10.0 counts as an integer, and null
// clears an optional field. Many of the numbers are the limits of their range, such as 3600
// seconds or 10 minutes, which must still be accepted.
TEST(RecordEdits, StoreValidValuesAsTheirFieldStoresThemInOneUndoStep) {
  const struct {
    const char* action;
    json args;
    std::function<bool(const SchoolDocument&)> stored;
  } cases[] = {
      {"setSchool",
       {{"field", "name"}, {"value", "Escola Nova"}},
       [](const SchoolDocument& d) { return d.school.name == "Escola Nova"; }},
      {"setSchool",
       {{"field", "locality"}, {"value", ""}},
       [](const SchoolDocument& d) { return d.school.locality.empty(); }},
      {"setSchool",
       {{"field", "year"}, {"value", 2100}},
       [](const SchoolDocument& d) { return d.school.year == 2100; }},
      {"setSchool",
       {{"field", "primaryColor"}, {"value", "#AABBCC"}},
       [](const SchoolDocument& d) { return d.school.primaryColor == "#aabbcc"; }},
      {"setSchool",
       {{"field", "logo"}, {"value", "data:image/png;base64,iVBORw0K"}},
       [](const SchoolDocument& d) { return d.school.logo == "data:image/png;base64,iVBORw0K"; }},
      {"setSchool",
       {{"field", "genderSeparation"}, {"value", true}},
       [](const SchoolDocument& d) { return d.school.genderSeparation; }},
      {"setSchool",
       {{"field", "genderSeparationFromGrade"}, {"value", 12}},
       [](const SchoolDocument& d) { return d.school.genderSeparationFromGrade == 12; }},
      {"setSignature",
       {{"index", 1}, {"value", "O Director"}},
       [](const SchoolDocument& d) {
         // The first signature must survive, since the edit replaces by position and not the whole
         // list.
         return d.school.signatures ==
                std::vector<std::string>{"O Director Pedagógico", "O Director"};
       }},
      {"setDayActive",
       {{"index", 5}, {"value", true}},
       [](const SchoolDocument& d) { return d.days[5].active; }},
      {"setShift",
       {{"id", "s1"}, {"field", "name"}, {"value", " Manhã 2 "}},
       [](const SchoolDocument& d) { return d.shifts[0].name == " Manhã 2 "; }},
      {"setShift",
       {{"id", "s1"}, {"field", "start"}, {"value", " 8:00 "}},
       [](const SchoolDocument& d) { return d.shifts[0].start == "8:00"; }},
      {"setShift",
       {{"id", "s1"}, {"field", "duration"}, {"value", 10}},
       [](const SchoolDocument& d) { return d.shifts[0].duration == 10; }},
      {"setShift",
       {{"id", "s1"}, {"field", "periods"}, {"value", 10.0}},
       [](const SchoolDocument& d) { return d.shifts[0].periods == 10; }},
      {"setShift",
       {{"id", "s1"}, {"field", "bigBreakAfter"}, {"value", 0}},
       [](const SchoolDocument& d) { return d.shifts[0].bigBreakAfter == 0; }},
      {"setShift",
       {{"id", "s1"}, {"field", "bigBreakDuration"}, {"value", 120}},
       [](const SchoolDocument& d) { return d.shifts[0].bigBreakDuration == 120; }},
      {"setRule",
       {{"field", "timeLimit"}, {"value", 3600}},
       [](const SchoolDocument& d) { return d.rules.timeLimit == 3600; }},
      {"setRule",
       {{"field", "seed"}, {"value", 999999}},
       [](const SchoolDocument& d) { return d.rules.seed == 999999; }},
      {"setRule",
       {{"field", "maxGapConsecutive"}, {"value", 0}},
       [](const SchoolDocument& d) { return d.rules.maxGapConsecutive == 0; }},
      {"setSubject",
       {{"id", "mat"}, {"field", "code"}, {"value", " ef "}},
       [](const SchoolDocument& d) { return subject(d, "mat").code == "EF"; }},
      {"setSubject",
       {{"id", "mat"}, {"field", "area"}, {"value", "  Ciências Naturais "}},
       [](const SchoolDocument& d) { return subject(d, "mat").area == "Ciências Naturais"; }},
      {"setSubject",
       {{"id", "bio"}, {"field", "maxPerDay"}, {"value", nullptr}},
       [](const SchoolDocument& d) { return !subject(d, "bio").maxPerDay; }},
      {"setSubject",
       {{"id", "mat"}, {"field", "maxPerDay"}, {"value", 10}},
       [](const SchoolDocument& d) { return subject(d, "mat").maxPerDay == 10; }},
      {"setSubject",
       {{"id", "mat"}, {"field", "roomId"}, {"value", "r1"}},
       [](const SchoolDocument& d) { return subject(d, "mat").roomId == "r1"; }},
      {"setSubject",
       {{"id", "bio"}, {"field", "roomId"}, {"value", nullptr}},
       [](const SchoolDocument& d) {
         // The periods in the room stay stored for when a room is chosen again.
         return !subject(d, "bio").roomId && subject(d, "bio").roomHours == 1;
       }},
      {"setSubject",
       {{"id", "bio"}, {"field", "roomHours"}, {"value", 0}},
       [](const SchoolDocument& d) { return subject(d, "bio").roomHours == 0; }},
      {"setSubject",
       {{"id", "mat"}, {"field", "pref"}, {"value", "late"}},
       [](const SchoolDocument& d) { return subject(d, "mat").pref == "late"; }},
      {"setSubject",
       {{"id", "mat"}, {"field", "double"}, {"value", true}},
       [](const SchoolDocument& d) { return subject(d, "mat").doublePeriods; }},
      {"setSubject",
       {{"id", "mat"}, {"field", "sameGenderTeacher"}, {"value", true}},
       [](const SchoolDocument& d) { return subject(d, "mat").sameGenderTeacher; }},
      {"setSubject",
       {{"id", "mat"}, {"field", "short"}, {"value", "Mat."}},
       [](const SchoolDocument& d) { return subject(d, "mat").shortName == "Mat."; }},
      {"setRoom",
       {{"id", "r1"}, {"field", "capacity"}, {"value", 50}},
       [](const SchoolDocument& d) { return d.rooms[0].capacity == 50; }},
      {"setRoom",
       {{"id", "r1"}, {"field", "name"}, {"value", "Laboratório de Química"}},
       [](const SchoolDocument& d) { return d.rooms[0].name == "Laboratório de Química"; }},
  };
  for (const auto& c : cases) {
    DocumentStore store;
    store.open(tinySchool(), "/a.horario");
    // A copy, not a reference, because the store's document is about to change and this is what
    // undo has to bring back.
    const SchoolDocument before = *store.doc();
    Status s = perform(store, c.action, c.args);
    ASSERT_TRUE(s.ok()) << c.action << " " << c.args.dump() << ": " << s.error();
    EXPECT_TRUE(c.stored(*store.doc())) << c.args.dump();
    // One edit is one step, even where the stored value differs from the one given. A second step
    // for the clean-up would make the user undo twice.
    EXPECT_EQ(store.past().size(), 1u) << c.args.dump();
    ASSERT_TRUE(store.undo());
    // Comparing the whole document also catches an edit that changed something besides its own
    // field and left it behind after undo.
    EXPECT_EQ(*store.doc(), before) << c.args.dump();
  }
}

// The comparison is made after the value has been brought to its stored form: " mat " becomes
// "MAT" and "#3D1C06" becomes lower case before they are found equal to what is there. Comparing
// the raw input would record steps that change nothing.
TEST(RecordEdits, StoringWhatIsAlreadyThereRecordsNoUndoStep) {
  const struct {
    const char* action;
    json args;
  } cases[] = {
      {"setSubject", {{"id", "mat"}, {"field", "code"}, {"value", " mat "}}},
      {"setSubject", {{"id", "mat"}, {"field", "area"}, {"value", " Ciências "}}},
      {"setShift", {{"id", "s1"}, {"field", "start"}, {"value", "07:00 "}}},
      {"setShift", {{"id", "s1"}, {"field", "periods"}, {"value", 6}}},
      {"setSchool", {{"field", "primaryColor"}, {"value", "#3D1C06"}}},
      {"setSignature", {{"index", 0}, {"value", "O Director Pedagógico"}}},
      {"setDayActive", {{"index", 0}, {"value", true}}},
      {"setRule", {{"field", "timeLimit"}, {"value", 60}}},
      {"setRoom", {{"id", "r1"}, {"field", "capacity"}, {"value", 1}}},
  };
  for (const auto& c : cases) {
    DocumentStore store;
    store.open(tinySchool(), "/a.horario");
    // An edit without effect still succeeds, so a page that sends a field back untouched gets no
    // error.
    ASSERT_TRUE(perform(store, c.action, c.args).ok()) << c.args.dump();
    EXPECT_FALSE(store.canUndo()) << c.args.dump();
    // The file must not count as changed either, or leaving a field untouched would bring up the
    // note about unsaved changes.
    EXPECT_FALSE(store.dirty()) << c.args.dump();
  }
}

TEST(RecordEdits, AMissingSignatureCountsAsEmpty) {
  DocumentStore store;
  SchoolDocument doc = tinySchool();
  // The list is one entry short of the two positions that can be edited, so index 1 names a
  // signature that is not stored.
  doc.school.signatures = {"Só uma"};
  store.open(doc, "/a.horario");
  ASSERT_TRUE(perform(store, "setSignature", {{"index", 1}, {"value", ""}}).ok());
  // Writing an empty text into the absent position equals what is already there, so the list is
  // not extended and no step is recorded.
  EXPECT_FALSE(store.canUndo());
  ASSERT_TRUE(perform(store, "setSignature", {{"index", 1}, {"value", "O Director"}}).ok());
  // A real text does extend the list, and the first signature keeps its place.
  EXPECT_EQ(store.doc()->school.signatures, (std::vector<std::string>{"Só uma", "O Director"}));
}

// Number cases mostly try the value just outside a range: 9 for 10 to 120, 61 for 0 to 60, 10 for
// 0 to 9. Types are strict, so the text "6", the fraction 2.5 and a 1 in place of true are refused
// and not converted. The remaining cases cover unknown records and fields, a missing argument, a
// position out of range, and deleting a shift that a class still uses.
TEST(RecordEdits, RefuseBrokenValuesWithTheFieldsLabelAndChangeNothing) {
  const struct {
    const char* action;
    json args;
    const char* message;
  } cases[] = {
      {"setShift",
       {{"id", "s1"}, {"field", "name"}, {"value", " \t"}},
       "O campo «Turno» é obrigatório."},
      {"setShift",
       {{"id", "s1"}, {"field", "start"}, {"value", "7h00"}},
       "O campo «Início» precisa de uma hora no formato hh:mm."},
      {"setShift",
       {{"id", "s1"}, {"field", "start"}, {"value", "24:00"}},
       "O campo «Início» precisa de uma hora no formato hh:mm."},
      {"setShift",
       {{"id", "s1"}, {"field", "duration"}, {"value", 9}},
       "O campo «Duração (min)» aceita números inteiros de 10 a 120."},
      {"setShift",
       {{"id", "s1"}, {"field", "gap"}, {"value", 61}},
       "O campo «Entre tempos (min)» aceita números inteiros de 0 a 60."},
      {"setShift",
       {{"id", "s1"}, {"field", "periods"}, {"value", 2.5}},
       "O campo «N.º de tempos» aceita números inteiros de 1 a 10."},
      {"setShift",
       {{"id", "s1"}, {"field", "periods"}, {"value", "6"}},
       "O campo «N.º de tempos» aceita números inteiros de 1 a 10."},
      {"setShift",
       {{"id", "s1"}, {"field", "bigBreakAfter"}, {"value", 10}},
       "O campo «Intervalo maior após o tempo n.º» aceita números inteiros de 0 a 9."},
      {"setShift", {{"id", "s9"}, {"field", "name"}, {"value", "Tarde"}}, "Turno não encontrado."},
      {"setShift",
       {{"id", "s1"}, {"field", "name"}},
       "Falta o argumento «value» da acção setShift."},
      {"setSchool", {{"field", "name"}, {"value", ""}}, "O campo «Nome da escola» é obrigatório."},
      {"setSchool",
       {{"field", "year"}, {"value", 1999}},
       "O campo «Ano lectivo» aceita números inteiros de 2000 a 2100."},
      {"setSchool",
       {{"field", "accentColor"}, {"value", "#12345g"}},
       "O campo «Cor de destaque» precisa de uma cor no formato #rrggbb."},
      {"setSchool",
       {{"field", "logo"}, {"value", "file:///tmp/logo.png"}},
       "O logótipo tem de ser uma imagem lida do disco."},
      {"setSchool",
       {{"field", "genderSeparationFromGrade"}, {"value", 0}},
       "O campo «A partir da» aceita números inteiros de 1 a 12."},
      {"setSchool",
       {{"field", "genderSeparation"}, {"value", 1}},
       "O campo «Separar as turmas em Masculino e Feminino» precisa de verdadeiro ou falso."},
      {"setSchool", {{"field", "country"}, {"value", "PT"}}, "Campo desconhecido: country."},
      {"setSignature", {{"index", 2}, {"value", "X"}}, "Só há duas assinaturas (posições 0 e 1)."},
      // What is saved must open again.
      {"setSignature",
       {{"index", 0}, {"value", std::string(10'001, 'x')}},
       "O campo «Assinatura» aceita no máximo 10 000 caracteres."},
      {"setSubject",
       {{"id", "mat"}, {"field", "name"}, {"value", std::string(10'001, 'x')}},
       "O campo «Nome» aceita no máximo 10 000 caracteres."},
      {"setDayActive", {{"index", 6}, {"value", true}}, "Dia não encontrado."},
      {"setDayActive",
       {{"index", "0"}, {"value", true}},
       "O argumento «index» da acção setDayActive deve ser um número inteiro."},
      {"setRule",
       {{"field", "timeLimit"}, {"value", 9}},
       "O campo «Tempo máximo de cálculo (segundos)» aceita números inteiros de 10 a 3600."},
      {"setRule",
       {{"field", "teacherMaxPerWeek"}, {"value", 61}},
       "O campo «Máx. tempos por semana (professor)» aceita números inteiros de 1 a 60."},
      {"setSubject",
       {{"id", "mat"}, {"field", "code"}, {"value", "   "}},
       "O campo «Código» é obrigatório."},
      {"setSubject",
       {{"id", "mat"}, {"field", "maxPerDay"}, {"value", 0}},
       "O campo «Máx./dia» aceita números inteiros de 1 a 10, ou vazio."},
      {"setSubject",
       {{"id", "mat"}, {"field", "roomHours"}, {"value", 41}},
       "O campo «Tempos na sala» aceita números inteiros de 0 a 40, ou vazio."},
      {"setSubject",
       {{"id", "mat"}, {"field", "roomId"}, {"value", "r9"}},
       "Sala especial não encontrada."},
      {"setSubject",
       {{"id", "mat"}, {"field", "pref"}, {"value", "middle"}},
       "O campo «Preferência» aceita none, early ou late."},
      {"setSubject",
       {{"id", "mat"}, {"field", "colour"}, {"value", "#000000"}},
       "Campo desconhecido: colour."},
      {"setSubject",
       {{"id", "zz"}, {"field", "name"}, {"value", "X"}},
       "Disciplina não encontrada."},
      {"setRoom",
       {{"id", "r1"}, {"field", "capacity"}, {"value", 0}},
       "O campo «Lotação» aceita números inteiros de 1 a 50."},
      {"deleteShift", {{"id", "s1"}}, "Não é possível apagar o turno: há turmas neste turno."},
  };
  for (const auto& c : cases) {
    DocumentStore store;
    store.open(tinySchool(), "/a.horario");
    // Kept as a copy so that the check at the end compares against the state before the refused
    // edit.
    const SchoolDocument before = *store.doc();
    Status s = perform(store, c.action, c.args);
    ASSERT_FALSE(s.ok()) << c.args.dump();
    // The full message is compared, including the field's label and its range, so rewording a
    // label or moving a limit in the field rules means updating this table too.
    EXPECT_EQ(s.error(), c.message) << c.args.dump();
    EXPECT_FALSE(store.canUndo()) << c.args.dump();
    // An empty history alone would not show a half-made change, so the document is compared as
    // well.
    EXPECT_EQ(*store.doc(), before) << c.args.dump();
  }
}

TEST(RecordEdits, AddedRecordsTakeTheirDefaultsAndANewId) {
  DocumentStore store;
  store.open(tinySchool(), "/a.horario");
  // One generator is shared by the three calls, so the ids run on: the shift ends in 1, the
  // subject in 2 and the room in 3. A new generator for each call would give all three the same
  // id.
  testing::SequentialIds ids;
  ASSERT_TRUE(perform(store, "addShift", json::object(), ids).ok());
  ASSERT_TRUE(perform(store, "addSubject", json::object(), ids).ok());
  ASSERT_TRUE(perform(store, "addRoom", json::object(), ids).ok());
  const SchoolDocument& d = *store.doc();
  // Each added record is its own undo step.
  EXPECT_EQ(store.past().size(), 3u);

  // A 40-minute shift of five periods with 5-minute gaps and no big break, its last two numbers
  // being 0. From 18:00 it runs 5 × 40 + 4 × 5 = 220 minutes, to 21:40.
  const Shift night{"00000000-0000-4000-8000-000000000001", "Noite", "18:00", 40, 5, 5, 0, 0};
  EXPECT_EQ(d.shifts.get().back(), night);

  // Just the id, name and colour are set; the other fields keep the defaults of a plain Subject,
  // so the comparison fails if adding a subject fills in anything more.
  Subject expected;
  expected.id = "00000000-0000-4000-8000-000000000002";
  expected.name = "Nova disciplina";
  expected.color = "#6b3e1e";
  EXPECT_EQ(d.subjects.get().back(), expected);
  EXPECT_EQ(d.plan.rows.size(), 2u);  // a new subject is not in the plan yet

  const Room room{"00000000-0000-4000-8000-000000000003", "Nova sala", 1};
  EXPECT_EQ(d.rooms.get().back(), room);

  // The night shift is used by no class, so it can go again.
  ASSERT_TRUE(perform(store, "deleteShift", {{"id", night.id}}).ok());
  // Back to the one shift the tiny school began with. The same action is refused for s1 above,
  // where a class still uses the shift.
  EXPECT_EQ(store.doc()->shifts.size(), 1u);
}

}  // namespace
}  // namespace calvara

namespace calvara {
namespace {

// The record edits and the rules the pages read are one table: every field a rule names is
// edited, and a value of the wrong type is refused naming the field as the rule labels it.
TEST(RecordEdits, EditEveryFieldOfTheRulesAndNameItByItsLabel) {
  // Pairs each form of the rules with the action that edits it and the id of a record in the tiny
  // school. The school and the rules exist once per document, so they have no id.
  const struct {
    const char* form;
    const char* action;
    const char* id;
  } forms[] = {
      {"school", "setSchool", nullptr}, {"rules", "setRule", nullptr}, {"shift", "setShift", "s1"},
      {"subject", "setSubject", "mat"}, {"room", "setRoom", "r1"},     {"class", "setClass", "k1"},
      {"teacher", "setTeacher", "t1"},  {"lesson", "setLesson", "l1"},
  };
  for (const auto& f : forms) {
    // Without this check a misspelt form name would give an empty list, the inner loop would not
    // run, and the test would pass having tried nothing.
    ASSERT_FALSE(fieldRules(f.form).empty()) << f.form;
    for (const FieldRule& rule : fieldRules(f.form)) {
      if (rule.key == "signatures") continue;  // by position, setSignature
      DocumentStore store;
      store.open(tinySchool(), "/a.horario");
      // An object is the wrong type for text, numbers, flags, colours and references alike, so one
      // value serves to provoke a refusal from each field without knowing its kind.
      json args{{"field", rule.key}, {"value", json::object()}};
      // The id is added only when there is one, since a JSON string must not be built from a null
      // pointer.
      if (f.id) args["id"] = f.id;
      const Status refused = perform(store, f.action, args);
      ASSERT_FALSE(refused.ok()) << f.form << "." << rule.key;
      // References and images are refused in words of their own, such as "Sala especial não
      // encontrada.", which do not quote the label, so they are left out of the label check.
      const bool named = rule.kind == FieldKind::kReference || rule.kind == FieldKind::kImage;
      if (!named) {
        // Looks for the label inside its quotation marks, so a label that is part of a longer one,
        // as «Nome» is of «Nome da escola», does not match by accident.
        EXPECT_NE(refused.error().find("«" + std::string(rule.label) + "»"), std::string::npos)
            << f.form << "." << rule.key << ": " << refused.error();
      }
      // A refusal alone proves little, because an action that does not know the field refuses it
      // too. This check rules that out, and it also covers the references and images skipped
      // above.
      EXPECT_EQ(refused.error().find("Campo desconhecido"), std::string::npos)
          << f.form << "." << rule.key;
    }
  }
}

}  // namespace
}  // namespace calvara
