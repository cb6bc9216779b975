// The printing page as the user interface reads it: warnings, the view of a choice, the choice
// key that tells a stale preview, and the choice after a control changed.
#include "core/views/print_page.h"

#include <gtest/gtest.h>

#include "core/api/queries.h"
#include "core/export/export_fixture.h"
#include "core/export/sheet_json.h"
#include "core/timetable/checker.h"
#include "core/timetable/problem.h"

namespace calvara {
namespace {

using json = nlohmann::json;
using testing::exportSchoolJson;
using testing::fileText;
using testing::placementsJson;

// Passes the edited JSON through the real reader, so the tests see a document as if loaded from a
// file. The result is taken without a check, so the JSON must be one the reader accepts.
SchoolDocument schoolFrom(const nlohmann::ordered_json& j) {
  return readDocument(fileText(j)).value();
}

// Joins colour and text into one string per warning, so a single comparison covers the wording,
// the colour and the order. Both keys must be present, since a const json cannot add a missing
// one.
json texts(const json& warnings) {
  json out = json::array();
  for (const json& w : warnings)
    out.push_back(w["color"].get<std::string>() + ": " + w["text"].get<std::string>());
  return out;
}

TEST(PrintPageTest, WarningsFollowTheStoredTimetable) {
  // Without a timetable the other checks have nothing to work on, and this one warning is all that
  // is expected.
  auto noTimetable = exportSchoolJson();
  noTimetable.erase("timetable");
  EXPECT_EQ(texts(printWarnings(schoolFrom(noTimetable))),
            json({"yellow: Ainda não há horário gerado. Só a distribuição de serviço pode ser "
                  "impressa; gere o horário na página Horário."}));

  // Made from other data, with 7.ª A twice in one period and periods still to place.
  auto clash = exportSchoolJson();
  // Each text gives the lesson, the day counted from 0 for Monday, the first period counted from 0
  // and the length. Both lessons here take Monday's first period.
  clash["timetable"]["placements"] = placementsJson({"m1 0 0 1", "p1 0 0 1"});
  const SchoolDocument clashing = schoolFrom(clash);
  // The number comes from the checker itself, so the warning has to agree with it and the test
  // need not change when the checker counts a clash differently.
  const size_t findings = checkTimetable(clashing, clashing.timetable->placements.get()).size();
  // With no findings the expected red warning would speak of 0 conflicts and the comparison would
  // prove nothing.
  ASSERT_GT(findings, 0u);
  EXPECT_EQ(texts(printWarnings(clashing)),
            json({"yellow: Os dados da escola foram alterados depois de o horário ser gerado. "
                  "Confirme que o horário ainda está correcto antes de imprimir.",
                  "red: O horário tem " + std::to_string(findings) +
                      " conflito(s). Corrija-os na página Horário antes de imprimir documentos "
                      "oficiais.",
                  "yellow: Faltam colocar 19 tempo(s) no horário. As folhas afectadas indicam-no "
                  "em rodapé."}));

  // The same data signature, no conflict, every period placed: nothing to say.
  auto tiny = testing::tinySchoolJson();
  tiny["fixed"] = json::array();
  tiny["timetable"]["placements"] =
      placementsJson({"l1 0 1 1", "l1 1 1 1", "l1 2 1 1", "l1 3 1 1", "l1 4 1 1"});
  SchoolDocument clean = schoolFrom(tiny);
  // The signature has to be computed after the last edit to the school's data. Taken earlier, it
  // would no longer match, and the warning about altered data would appear.
  clean.timetable->dataSignature = computeDataSignature(clean);
  EXPECT_EQ(printWarnings(clean), json::array());
}

// Runs selections and options through the same JSON readers as the queries, then builds the page
// view. GoogleTest creates a new fixture object for each test, so a change to doc_ stays within
// its test.
class PrintPageViewTest : public ::testing::Test {
 protected:
  json view(const json& selection, const json& options = json::object(),
            std::optional<std::string> previewKey = std::nullopt) {
    return viewOf(doc_, selection, options, previewKey);
  }
  // Static and given its document, for tests that need a school other than doc_. Selection and
  // options must be valid, because their parse results are taken without a check.
  static json viewOf(const SchoolDocument& doc, const json& selection, const json& options,
                     std::optional<std::string> previewKey = std::nullopt) {
    return printPageView(doc, exportSelectionFromJson(selection).value(),
                         printOptionsFromJson(options).value(), previewKey);
  }
  // Four periods are placed: one each for m1 and m3, and two in a row for b1 from Monday's second
  // period.
  SchoolDocument doc_ = testing::exportSchool({"m1 0 0 1", "m3 1 0 1", "b1 0 1 2"});
};

TEST_F(PrintPageViewTest, ClassChoicesFollowTheFilter) {
  const json page =
      view({{"kind", "turmas"}, {"filter", {{"grade", 7}}}, {"classIds", {"k1", "k3"}}});
  EXPECT_EQ(page["choices"]["classes"], json::parse(R"([{"value":"k1","label":"7.ª A"},
      {"value":"k2","label":"7.ª B"},{"value":"k4","label":"7.ª C"}])"));
  // 8.ª A was chosen but no longer passes the filter: it does not count.
  EXPECT_EQ(page["choices"]["classIds"], json({"k1"}));
  // The placeholder counts the classes that pass the filter, three here, while the badge counts
  // the sheets to print, one for the single class still chosen. With neither filter nor choice,
  // all four classes give a sheet.
  EXPECT_EQ(page["choices"]["classPlaceholder"], "Todas as que correspondem aos filtros (3)");
  EXPECT_EQ(page["badge"], "1 folha(s)");
  EXPECT_EQ(page["fileNames"]["pdf"],
            "Horário - Turma 7.ª A - Escola Secundária de Boane 2025.pdf");
  EXPECT_EQ(page["fileNames"]["xlsx"],
            "Horário - Turma 7.ª A - Escola Secundária de Boane 2025.xlsx");
  EXPECT_EQ(page["teacherLabel"], true);
  EXPECT_EQ(view({{"kind", "turmas"}})["badge"], "4 folha(s)");
}

// The two messages exclude each other. A kind that needs a timetable and has none gets "missing"
// and a null badge; a choice that matches nothing gets "incomplete" and a badge of 0 sheets. The
// service distribution is printed even without a timetable.
TEST_F(PrintPageViewTest, CountsAndWhatKeepsTheButtonsDisabled) {
  auto noTimetable = exportSchoolJson();
  noTimetable.erase("timetable");
  const SchoolDocument withoutTimetable = schoolFrom(noTimetable);
  const struct {
    // The rows only point to their documents, so both doc_ and withoutTimetable have to outlive
    // the table.
    const SchoolDocument* doc;
    json selection;
    // Kept as json so that a row can expect null, which is not the same as an empty text.
    json badge, missing, incomplete;
    int sheets;
  } cases[] = {
      {&doc_, {{"kind", "professores"}}, "3 folha(s)", nullptr, nullptr, 3},
      {&doc_,
       {{"kind", "substituicoes"}, {"teacherId", "t1"}},
       "0 folha(s)",
       nullptr,
       "Complete a escolha acima (nada corresponde aos filtros).",
       0},
      {&doc_,
       {{"kind", "substituicoes"}, {"teacherId", "t1"}, {"day", 0}},
       "1 folha(s)",
       nullptr,
       nullptr,
       1},
      {&doc_,
       {{"kind", "disciplina"}, {"subjectMode", "area"}},
       "0 folha(s)",
       nullptr,
       "Complete a escolha acima (nada corresponde aos filtros).",
       0},
      {&withoutTimetable,
       {{"kind", "turmas"}},
       nullptr,
       "Precisa de um horário gerado.",
       nullptr,
       0},
      {&withoutTimetable,
       {{"kind", "salasLivres"}},
       nullptr,
       "Precisa de um horário gerado.",
       nullptr,
       0},
      {&withoutTimetable, {{"kind", "distribuicao"}}, "1 folha(s)", nullptr, nullptr, 1},
  };
  for (const auto& c : cases) {
    const json page = viewOf(*c.doc, c.selection, json::object());
    EXPECT_EQ(page["badge"], c.badge) << c.selection;
    EXPECT_EQ(page["missing"], c.missing) << c.selection;
    EXPECT_EQ(page["incomplete"], c.incomplete) << c.selection;
    EXPECT_EQ(page["sheets"], c.sheets) << c.selection;
  }
}

TEST_F(PrintPageViewTest, ChoicesOfEachKind) {
  auto j = exportSchoolJson();
  // Added at the end of the document, yet expected as the first choice below.
  j["teachers"].push_back(testing::teacherJson("t5", "AB", "Abel Bila"));
  const SchoolDocument doc = schoolFrom(j);
  // Teachers in name order, not in the document's.
  EXPECT_EQ(viewOf(doc, {{"kind", "professores"}}, json::object())["choices"]["teachers"][0],
            (json{{"value", "t5"}, {"label", "AB — Abel Bila"}}));
  const json subst = viewOf(doc, {{"kind", "substituicoes"}, {"day", 3}}, json::object());
  EXPECT_EQ(subst["choices"]["teachers"].size(), 5u);
  // The values are day numbers, not positions in the list: this school's week has no Wednesday, so
  // 1 is followed by 3. Code that numbered the entries in sequence would print the wrong day.
  EXPECT_EQ(subst["choices"]["days"], json::parse(R"([{"value":"0","label":"Segunda-feira"},
      {"value":"1","label":"Terça-feira"},{"value":"3","label":"Quinta-feira"},
      {"value":"4","label":"Sexta-feira"}])"));
  // The selection holds the day as the number 3, but the view gives it as text so that it equals
  // one of the choice values.
  EXPECT_EQ(subst["choices"]["day"], "3");
  EXPECT_EQ(subst["teacherLabel"], false);

  const json free = view({{"kind", "salasLivres"}})["choices"];
  EXPECT_EQ(free["days"][0], (json{{"value", "all"}, {"label", "Todos os dias"}}));
  // The entry for all days plus the four days of this school's week.
  EXPECT_EQ(free["days"].size(), 5u);
  EXPECT_EQ(free["day"], "all");

  // Special rooms are identified by their id and ordinary classrooms by "sala:" and their name.
  // "Sala 2" has to come before "Sala 10", which plain text order would reverse.
  const json rooms = view({{"kind", "salas"}})["choices"]["rooms"];
  EXPECT_EQ(rooms, json::parse(R"([
      {"group":"Salas especiais","items":[{"value":"lab","label":"Laboratório"},
                                          {"value":"gin","label":"Ginásio"}]},
      {"group":"Salas de aula","items":[{"value":"sala:Sala 2","label":"Sala 2"},
                                        {"value":"sala:Sala 10","label":"Sala 10"}]}])"));

  const json subjects = view({{"kind", "disciplina"}})["choices"];
  EXPECT_EQ(subjects["subjects"][2], (json{{"value", "efi"}, {"label", " — Educação Física"}}));
  EXPECT_EQ(subjects["areas"].size(), 2u);
  EXPECT_EQ(subjects["areaPlaceholder"], "Escolha a área");
  auto noAreas = exportSchoolJson();
  // With every area blank there is nothing to choose from, so the placeholder tells the user where
  // to define areas instead.
  for (auto& s : noAreas["subjects"]) s["area"] = "";
  EXPECT_EQ(viewOf(schoolFrom(noAreas), {{"kind", "disciplina"}},
                   json::object())["choices"]["areaPlaceholder"],
            "Defina as áreas em Disciplinas e salas");
}

TEST_F(PrintPageViewTest, SignatureLinesNeedASignatureText) {
  EXPECT_EQ(view({{"kind", "turmas"}})["signatures"],
            (json{{"label", "Linhas de assinatura"}, {"enabled", true}, {"checked", true}}));
  // The stored option decides the tick only while the school has a signature text. Without one the
  // control is disabled and unticked, even though the option is on by default.
  EXPECT_EQ(view({{"kind", "turmas"}}, {{"signatures", false}})["signatures"]["checked"], false);
  auto blank = exportSchoolJson();
  // A text made only of spaces counts as no signature, the same as an empty one.
  blank["school"]["signatures"] = {" ", ""};
  EXPECT_EQ(
      viewOf(schoolFrom(blank), {{"kind", "turmas"}}, json::object())["signatures"],
      (json{{"label", "Defina-as na página Escola"}, {"enabled", false}, {"checked", false}}));
}

TEST_F(PrintPageViewTest, APreviewIsStaleOnceTheChoiceKeyChanges) {
  const json selection = {{"kind", "turmas"}};
  const std::string key = view(selection)["key"];
  // With no preview key there is no preview that could be out of date.
  EXPECT_EQ(view(selection)["stale"], false);
  EXPECT_EQ(view(selection, json::object(), key)["stale"], false);
  // The key covers the options as well as the selection, so a change of colour alone is enough to
  // make the preview stale.
  EXPECT_EQ(view(selection, {{"color", false}}, key)["stale"], true);
  EXPECT_EQ(view({{"kind", "turmas"}, {"classIds", {"k1"}}}, json::object(), key)["stale"], true);

  const ExportSelection turmas;
  // Each call changes its own copy of doc_, so the differences below come from one change at a
  // time.
  auto keyOf = [&](auto change) {
    SchoolDocument doc = doc_;
    change(doc);
    return choiceKey(doc, turmas, {});
  };
  // The unchanged copy must give the same key. If it did not, the inequalities below would hold
  // whatever the change was. It also shows that a default selection equals one that names only
  // "turmas".
  EXPECT_EQ(keyOf([](SchoolDocument&) {}), key);
  EXPECT_NE(keyOf([](SchoolDocument& d) { d.school.name = "Outra"; }), key);
  // The placements are the same here, so the time of generation has to be part of the key by
  // itself.
  EXPECT_NE(keyOf([](SchoolDocument& d) { d.timetable->generatedAt = "2025-02-01T00:00:00Z"; }),
            key);
  // A lesson moved (an undo on the page) keeps the count of placements.
  EXPECT_NE(keyOf([](SchoolDocument& d) { d.timetable->placements.edit()[0].day = 3; }), key);
  EXPECT_NE(keyOf([](SchoolDocument& d) { d.timetable.reset(); }), key);
}

TEST(PrintSelectionTest, ControlsChangeTheChoiceByThePageRules) {
  const json start = {
      {"kind", "turmas"}, {"filter", {{"grade", 7}}}, {"classIds", {"k1"}}, {"day", 2}};
  // Every call begins again from the same start, so no check depends on the one before it. A
  // refusal is passed on as an error for the table of refused values.
  auto change = [&](const char* field, const json& value) -> Result<json> {
    auto next = changeSelection(exportSelectionFromJson(start).value(), field, value);
    if (!next) return Error{next.error()};
    return exportSelectionToJson(*next);
  };
  // A kind card: that kind's default, keeping only the class filter.
  json expected = exportSelectionToJson({.kind = ExportKind::kProfessores});
  // The chosen class k1 and day 2 are absent from the expected selection, because the new kind
  // begins from its defaults.
  expected["filter"]["grade"] = 7;
  EXPECT_EQ(change("kind", "professores").value(), expected);
  // A new filter empties the chosen classes.
  const json filtered = change("filter", {{"level", "S1"}}).value();
  // The new filter replaces the old one as a whole: grade 7 is not merged in but becomes null,
  // like the other parts that were not given.
  EXPECT_EQ(filtered["filter"],
            json::parse(R"({"level":"S1","grade":null,"section":null,"gender":null})"));
  EXPECT_EQ(filtered["classIds"], json::array());
  EXPECT_EQ(change("classIds", {"k1", "k2"}).value()["classIds"], json({"k1", "k2"}));
  // The day control sends text. "3" becomes the number 3, while "all" and null both become null,
  // meaning no particular day.
  EXPECT_EQ(change("day", "3").value()["day"], 3);
  EXPECT_EQ(change("day", "all").value()["day"], nullptr);
  EXPECT_EQ(change("day", nullptr).value()["day"], nullptr);
  EXPECT_EQ(change("subjectMode", "area").value()["subjectMode"], "area");

  // A known field with a bad value is named together with what was expected, and an unknown field
  // has a message of its own. "3a" is refused whole, not read as 3.
  const struct {
    const char* field;
    json value;
    const char* error;
  } refused[] = {
      {"kind", "x",
       "A escolha de impressão tem dados inválidos (kind: esperava-se um dos tipos de impressão)."},
      {"day", "3a",
       "A escolha de impressão tem dados inválidos (day: esperava-se um número inteiro ou null)."},
      {"teacherId", 5,
       "A escolha de impressão tem dados inválidos (teacherId: esperava-se um texto ou null)."},
      {"colour", true, "A escolha de impressão não tem o campo «colour»."},
  };
  for (const auto& c : refused) {
    auto answer = change(c.field, c.value);
    // Ends the test if the value was accepted, since there would then be no error to read.
    ASSERT_FALSE(answer) << c.field;
    EXPECT_EQ(answer.error(), c.error);
  }
}

// Goes through the named queries only. The selection travels with every call: the caller gets the
// default, sends it back to have one field changed, and passes the result on to the page query.
TEST(PrintPageQueriesTest, ThePageAsTheInterfaceAsksForIt) {
  DocumentStore store;
  store.open(testing::exportSchool({"m1 0 0 1"}), "/escolas/boane.horario");
  const json start = query(store, "defaultPrintSelection", json::object()).value();
  EXPECT_EQ(start, exportSelectionToJson({}));
  const json next = query(store, "changePrintSelection",
                          {{"selection", start}, {"field", "kind"}, {"value", "salasLivres"}})
                        .value();
  EXPECT_EQ(next["kind"], "salasLivres");
  const json page =
      query(store, "printPage",
            {{"selection", next}, {"options", json::object()}, {"previewKey", nullptr}})
          .value();
  // No day is chosen, so there is one sheet for each of the four days of the school's week.
  EXPECT_EQ(page["badge"], "4 folha(s)");
  EXPECT_EQ(page["fileNames"]["pdf"],
            "Horário - Salas livres - Escola Secundária de Boane 2025.pdf");
  // Only the number is checked here; the texts are covered by WarningsFollowTheStoredTimetable.
  EXPECT_EQ(query(store, "printWarnings", json::object()).value().size(), 2u);
  // The page query refuses a bad selection with the same message as a change of the kind, so the
  // user reads one wording for both.
  auto refused =
      query(store, "printPage", {{"selection", {{"kind", "x"}}}, {"options", json::object()}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(
      refused.error(),
      "A escolha de impressão tem dados inválidos (kind: esperava-se um dos tipos de impressão).");
}

}  // namespace
}  // namespace calvara
