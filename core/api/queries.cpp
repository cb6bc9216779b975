#include "core/api/queries.h"

#include <algorithm>
#include <span>
#include <string>

#include "core/api/cell_rules.h"
#include "core/api/check_data_json.h"
#include "core/api/export_views.h"
#include "core/api/page_views.h"
#include "core/api/plan_class_views.h"
#include "core/api/run_panel.h"
#include "core/api/teacher_assignment_views.h"
#include "core/api/timetable_json.h"
#include "core/api/wizard_json.h"
#include "core/export/builders.h"
#include "core/export/sheet_json.h"
#include "core/model/derived.h"
#include "core/model/document_format.h"
#include "core/model/file_flows.h"
#include "core/model/frame_texts.h"
#include "core/model/new_school_wizard.h"
#include "core/model/plan_edits.h"
#include "core/model/templates.h"
#include "core/timetable/checker.h"
#include "core/timetable/editing.h"
#include "core/timetable/problem.h"

namespace calvara {

namespace {

using json = nlohmann::json;

struct QueryContext {
  const DocumentStore& store;
  const json& args;

  // A required argument of the given JSON type, or why it cannot be had.
  Result<json> arg(std::string_view key, json::value_t type, std::string_view typeName) const {
    const auto it = args.find(key);
    if (it == args.end()) return Error{"Falta o argumento \"" + std::string(key) + "\"."};
    const bool matches =
        it->type() == type || (type == json::value_t::number_integer && it->is_number_integer());
    if (!matches) {
      return Error{"O argumento \"" + std::string(key) + "\" deve ser " + std::string(typeName) +
                   "."};
    }
    return *it;
  }
  Result<std::string> text(std::string_view key) const {
    auto value = arg(key, json::value_t::string, "texto");
    if (!value) return Error{value.error()};
    return value->get<std::string>();
  }
  // An optional argument: `fallback` when absent, an error when present with another type.
  template <class T>
  Result<T> optional(std::string_view key, json::value_t type, std::string_view typeName,
                     T fallback) const {
    if (!args.contains(key)) return fallback;
    if (type == json::value_t::number_float ? !args.at(key).is_number()
                                            : args.at(key).type() != type) {
      return Error{"O argumento \"" + std::string(key) + "\" deve ser " + std::string(typeName) +
                   "."};
    }
    return args.at(key).get<T>();
  }
  // A number or null, required.
  Result<std::optional<double>> numberOrNull(std::string_view key) const {
    const auto it = args.find(key);
    if (it == args.end()) return Error{"Falta o argumento \"" + std::string(key) + "\"."};
    if (it->is_null()) return std::optional<double>();
    if (!it->is_number()) {
      return Error{"O argumento \"" + std::string(key) + "\" deve ser um número ou null."};
    }
    return std::optional<double>(it->get<double>());
  }
  Result<std::vector<std::string>> texts(std::string_view key) const {
    auto value = arg(key, json::value_t::array, "uma lista de textos");
    if (!value) return Error{value.error()};
    std::vector<std::string> out;
    for (const json& item : *value) {
      if (!item.is_string())
        return Error{"O argumento \"" + std::string(key) + "\" deve ser uma lista de textos."};
      out.push_back(item.get<std::string>());
    }
    return out;
  }
  Result<WizardAnswers> wizardAnswers() const {
    auto value = arg("answers", json::value_t::object, "um objecto");
    if (!value) return Error{value.error()};
    return wizardAnswersFromJson(*value);
  }
  // The open document, or why there is none.
  Result<const SchoolDocument*> doc() const {
    if (!store.doc()) return Error{"Não há nenhuma escola aberta."};
    return store.doc();
  }
  // The stored timetable's placements; none without a timetable.
  std::span<const Placement> placements() const {
    const SchoolDocument* d = store.doc();
    if (!d || !d->timetable) return {};
    return d->timetable->placements.get();
  }
  Result<int> integer(std::string_view key) const {
    auto value = arg(key, json::value_t::number_integer, "um número inteiro");
    if (!value) return Error{value.error()};
    return value->get<int>();
  }
};

using QueryFn = Result<json> (*)(const QueryContext&);
using TextQueryFn = Result<std::string> (*)(const QueryContext&);

json toJson(const std::vector<IssueView>& issues) {
  json out = json::array();
  for (const IssueView& i : issues) {
    out.push_back({{"page", i.page}, {"pageLabel", i.pageLabel}, {"message", i.message}});
  }
  return out;
}

// Queries that take the id of one record of the open document and answer with a text.
template <Result<std::string> (*Fn)(const SchoolDocument&, std::string_view)>
Result<json> textById(const QueryContext& q) {
  auto doc = q.doc();
  if (!doc) return Error{doc.error()};
  auto id = q.text("id");
  if (!id) return Error{id.error()};
  auto text = Fn(**doc, *id);
  return text ? Result<json>(json(*text)) : Error{text.error()};
}

// Queries that answer from the open document alone.
template <json (*Fn)(const SchoolDocument&)>
Result<json> ofDocument(const QueryContext& q) {
  auto doc = q.doc();
  return doc ? Result<json>(Fn(**doc)) : Error{doc.error()};
}

// A query answers with a JSON value (`run`) or with JSON text (`runText`), never both.
struct QuerySpec {
  std::string_view name;
  QueryFn run;
  TextQueryFn runText = nullptr;
};

const QuerySpec kQueries[] = {
    {"shiftRows",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       json rows = json::array();
       for (const ShiftRowView& r : shiftRows(**doc)) {
         rows.push_back({{"id", r.id},
                         {"times", r.times ? json(*r.times) : json(nullptr)},
                         {"timeLines", r.timeLines},
                         {"periodLines", r.periodLines},
                         {"canDelete", r.canDelete},
                         {"deleteTooltip", r.deleteTooltip}});
       }
       return rows;
     }},
    {"curricularAreas",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       return doc ? Result<json>(json(curricularAreas(**doc))) : Error{doc.error()};
     }},
    {"roomUsage",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       json usage = json::object();
       for (const Room& room : (*doc)->rooms) usage[room.id] = roomUsedBy(**doc, room.id);
       return usage;
     }},
    {"subjectDeleteQuestion", textById<subjectDeleteQuestion>},
    {"roomDeleteQuestion", textById<roomDeleteQuestion>},
    {"gradeChoices",
     [](const QueryContext&) -> Result<json> {
       json choices = json::array();
       for (const GradeChoice& c : gradeChoices()) {
         choices.push_back({{"value", std::to_string(c.grade)}, {"label", c.label}});
       }
       return choices;
     }},
    {"verificationIssues",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       const VerificationView view = verificationView(**doc);
       return json{{"errors", toJson(view.errors)}, {"warnings", toJson(view.warnings)}};
     }},
    {"leaveNumberCell",
     [](const QueryContext& q) -> Result<json> {
       auto typed = q.text("typed");
       if (!typed) return Error{typed.error()};
       auto stored = q.numberOrNull("stored");
       if (!stored) return Error{stored.error()};
       NumberCellRange range;
       auto min = q.optional<double>("min", json::value_t::number_float, "um número", range.min);
       auto max = q.optional<double>("max", json::value_t::number_float, "um número", range.max);
       auto allowEmpty = q.optional<bool>("allowEmpty", json::value_t::boolean,
                                          "verdadeiro ou falso", range.allowEmpty);
       auto clamp =
           q.optional<bool>("clamp", json::value_t::boolean, "verdadeiro ou falso", range.clamp);
       for (const std::string* e :
            {min ? nullptr : &min.error(), max ? nullptr : &max.error(),
             allowEmpty ? nullptr : &allowEmpty.error(), clamp ? nullptr : &clamp.error()}) {
         if (e) return Error{*e};
       }
       range = {*min, *max, *allowEmpty, *clamp};
       const NumberCellOutcome out = leaveNumberCell(*typed, *stored, range);
       return json{{"shown", out.shown},
                   {"commit", out.commit},
                   {"value", out.value ? json(*out.value) : json(nullptr)}};
     }},
    {"textCellMessage",
     [](const QueryContext& q) -> Result<json> {
       auto rule = q.text("rule");
       if (!rule) return Error{rule.error()};
       auto text = q.text("text");
       if (!text) return Error{text.error()};
       const std::string message = textCellMessage(*rule, *text);
       return message.empty() ? json(nullptr) : json(message);
     }},
    {"fileName",
     [](const QueryContext& q) -> Result<json> {
       auto path = q.text("path");
       return path ? Result<json>(fileNameOf(*path)) : Error{path.error()};
     }},
    {"saveDialogFileName",
     [](const QueryContext& q) -> Result<json> {
       auto name = q.text("suggested");
       return name ? Result<json>(saveDialogFileName(*name)) : Error{name.error()};
     }},
    {"withSchoolExtension",
     [](const QueryContext& q) -> Result<json> {
       auto path = q.text("path");
       return path ? Result<json>(withSchoolExtension(*path)) : Error{path.error()};
     }},
    {"recentWith",
     [](const QueryContext& q) -> Result<json> {
       auto list = q.texts("list");
       auto path = q.text("path");
       if (!list) return Error{list.error()};
       if (!path) return Error{path.error()};
       return json(recentWith(*list, *path));
     }},
    {"recentWithout",
     [](const QueryContext& q) -> Result<json> {
       auto list = q.texts("list");
       auto path = q.text("path");
       if (!list) return Error{list.error()};
       if (!path) return Error{path.error()};
       return json(recentWithout(*list, *path));
     }},
    {"parseRecentList",
     [](const QueryContext& q) -> Result<json> {
       auto stored = q.text("stored");
       return stored ? Result<json>(json(parseRecentList(*stored))) : Error{stored.error()};
     }},
    {"wizardDefaults",
     [](const QueryContext& q) -> Result<json> {
       auto year = q.arg("year", json::value_t::number_integer, "um número inteiro");
       if (!year) return Error{year.error()};
       return wizardAnswersToJson(defaultWizardAnswers(year->get<int>()));
     }},
    {"wizardView",
     [](const QueryContext& q) -> Result<json> {
       auto answers = q.wizardAnswers();
       if (!answers) return Error{answers.error()};
       return wizardViewToJson(wizardView(*answers));
     }},
    // The new school's file text, which the user interface opens without a path.
    {"wizardSchool",
     [](const QueryContext& q) -> Result<json> {
       auto answers = q.wizardAnswers();
       if (!answers) return Error{answers.error()};
       return json(writeDocument(createWizardSchool(*answers, defaultIdGenerator())));
     }},
    {"sectionName",
     [](const QueryContext& q) -> Result<json> {
       auto section = q.text("section");
       return section ? Result<json>(json(sectionName(*section))) : Error{section.error()};
     }},
    {"wizardEntry",
     [](const QueryContext& q) -> Result<json> {
       auto field = q.text("field");
       auto text = q.text("text");
       auto previous = q.arg("previous", json::value_t::number_integer, "um número inteiro");
       if (!field) return Error{field.error()};
       if (!text) return Error{text.error()};
       if (!previous) return Error{previous.error()};
       auto value = wizardNumberEntry(*field, *text, previous->get<int>());
       if (!value) return Error{"Campo do assistente desconhecido: " + *field + "."};
       return json(*value);
     }},
    {"dataIssues",
     [](const QueryContext& q) -> Result<json> {
       if (!q.store.doc()) return Error{"Não há nenhuma escola aberta."};
       return dataIssuesToJson(checkData(*q.store.doc()));
     }},
    {"frameTexts",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       return json{{"heading", schoolHeading((*doc)->school)},
                   {"fileState", fileStateText(q.store.path(), q.store.dirty())},
                   {"saveSuggestion", saveSuggestion((*doc)->school)}};
     }},
    {"planTable", ofDocument<planTableView>},
    {"planColumnExists",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       auto grade = q.arg("grade", json::value_t::number_integer, "um número inteiro");
       if (!grade) return Error{grade.error()};
       auto section = q.text("section");
       if (!section) return Error{section.error()};
       return json(planColumnExists(**doc, grade->get<int>(), *section));
     }},
    {"classesTable", ofDocument<classesTableView>},
    {"newClassDialog",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       auto grade = q.arg("grade", json::value_t::number_integer, "um número inteiro");
       if (!grade) return Error{grade.error()};
       return newClassDialogView(**doc, grade->get<int>());
     }},
    {"classDeleteQuestion", textById<classDeleteQuestion>},
    {"teachersTable", ofDocument<teachersTableView>},
    {"teacherDeleteQuestion", textById<teacherDeleteQuestion>},
    {"availability",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       auto id = q.text("id");
       if (!id) return Error{id.error()};
       return availabilityView(**doc, *id);
     }},
    {"teacherChoices", ofDocument<teacherChoices>},
    {"assignments", nullptr,
     [](const QueryContext& q) -> Result<std::string> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       AssignmentFilter filter;
       for (auto [key, out] :
            {std::pair{"classId", &filter.classId}, std::pair{"teacherId", &filter.teacherId}}) {
         if (!q.args.contains(key) || q.args.at(key).is_null()) continue;
         auto id = q.text(key);
         if (!id) return Error{id.error()};
         *out = *id;
       }
       auto without =
           q.optional<bool>("withoutTeacher", json::value_t::boolean, "verdadeiro ou falso", false);
       if (!without) return Error{without.error()};
       filter.withoutTeacher = *without;
       return assignmentsView(**doc, filter);
     }},
    // The "Horário" page's view of the open document (null document: {"open": false}).
    {"runPanel", [](const QueryContext& q) -> Result<json> { return runPanelView(q.store.doc()); }},
    // A run's progress with one more engine line merged in.
    {"mergeProgress",
     [](const QueryContext& q) -> Result<json> {
       auto progress = q.arg("progress", json::value_t::object, "um objecto");
       auto line = q.text("line");
       if (!progress) return Error{progress.error()};
       if (!line) return Error{line.error()};
       json merged = *progress;
       mergeProgress(merged, *line);
       return merged;
     }},
    // The two lines of the running box.
    {"runningLines",
     [](const QueryContext& q) -> Result<json> {
       auto progress = q.arg("progress", json::value_t::object, "um objecto");
       auto stopping = q.arg("stopping", json::value_t::boolean, "verdadeiro ou falso");
       auto elapsed = q.arg("elapsedMs", json::value_t::number_integer, "um número inteiro");
       for (const auto* r : {&progress, &stopping, &elapsed}) {
         if (!*r) return Error{r->error()};
       }
       const double timeLimit = q.store.doc() ? q.store.doc()->rules.timeLimit : 0;
       return json{{"status", runningStatus(*progress, stopping->get<bool>())},
                   {"elapsed",
                    elapsedLine(std::chrono::milliseconds(elapsed->get<long long>()), timeLimit)}};
     }},
    // The stored timetable as the checker sees it; empty values when there is none.
    {"timetableFindings",
     [](const QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.store.doc();
       if (!doc) return Error{"Não há nenhuma escola aberta."};
       if (!doc->timetable) return json::array();
       return toJson(checkTimetable(*doc, doc->timetable->placements.get()));
     }},
    {"placedCount",
     [](const QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.store.doc();
       if (!doc) return Error{"Não há nenhuma escola aberta."};
       const std::vector<Placement> none;
       return toJson(placedCount(*doc, doc->timetable ? doc->timetable->placements.get() : none));
     }},
    {"missingBlocks",
     [](const QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.store.doc();
       if (!doc) return Error{"Não há nenhuma escola aberta."};
       const std::vector<Placement> none;
       return toJson(missingBlocks(*doc, doc->timetable ? doc->timetable->placements.get() : none));
     }},
    // {"item": drag item, "days": [day indexes], "periodCount": n} → verdict per "day|period".
    {"targetMap",
     [](const QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.store.doc();
       if (!doc) return Error{"Não há nenhuma escola aberta."};
       auto item = q.arg("item", json::value_t::object, "um objecto");
       auto days = q.arg("days", json::value_t::array, "uma lista de dias");
       auto count = q.arg("periodCount", json::value_t::number_integer, "um número inteiro");
       if (!item) return Error{item.error()};
       if (!days) return Error{days.error()};
       if (!count) return Error{count.error()};
       auto drag = dragItemFromJson(*item);
       if (!drag) return Error{drag.error()};
       std::vector<int> dayList;
       for (const json& d : *days) {
         if (!d.is_number_integer())
           return Error{"O argumento \"days\" deve ser uma lista de dias."};
         dayList.push_back(d.get<int>());
       }
       const std::vector<Placement> none;
       return toJson(targetMap(*doc, doc->timetable ? doc->timetable->placements.get() : none,
                               *drag, dayList, count->get<int>()));
     }},
    {"dataSignature",
     [](const QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.store.doc();
       if (!doc) return Error{"Não há nenhuma escola aberta."};
       return json(computeDataSignature(*doc));
     }},
    {"roomList", ofDocument<roomListJson>},
    // {"roomId"} → the room's occupants in every slot of the shifts that use it.
    {"roomOccupancy",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       auto roomId = q.text("roomId");
       if (!roomId) return Error{roomId.error()};
       return roomOccupancyJson(**doc, q.placements(), *roomId);
     }},
    // {"day", "shiftId"} → every room of the shift with its occupants and free places.
    {"freeRooms",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       auto day = q.integer("day");
       auto shiftId = q.text("shiftId");
       if (!day) return Error{day.error()};
       if (!shiftId) return Error{shiftId.error()};
       return freeRoomsJson(**doc, q.placements(), *day, *shiftId);
     }},
    // {"teacherId", "day"} → the absent teacher's periods with the ranked substitutes.
    {"substitution",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       auto teacherId = q.text("teacherId");
       auto day = q.integer("day");
       if (!teacherId) return Error{teacherId.error()};
       if (!day) return Error{day.error()};
       return substitutionJson(**doc, q.placements(), *teacherId, *day);
     }},
    {"exportKinds", [](const QueryContext&) -> Result<json> { return exportKindsJson(); }},
    // {"selection": ExportSelection, "options": PrintOptions} → the SheetBatch of the open school.
    {"sheetBatch", nullptr,
     [](const QueryContext& q) -> Result<std::string> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       auto selection = q.arg("selection", json::value_t::object, "um objecto");
       auto options = q.arg("options", json::value_t::object, "um objecto");
       if (!selection) return Error{selection.error()};
       if (!options) return Error{options.error()};
       auto chosen = exportSelectionFromJson(*selection);
       auto print = printOptionsFromJson(*options);
       if (!chosen) return Error{chosen.error()};
       if (!print) return Error{print.error()};
       return sheetBatchToJson(buildDocumentBatch(**doc, *chosen, *print));
     }},
};

}  // namespace

namespace {

Result<const QuerySpec*> findQuery(std::string_view name, const json& args) {
  const auto* entry = std::find_if(std::begin(kQueries), std::end(kQueries),
                                   [&](const QuerySpec& s) { return s.name == name; });
  if (entry == std::end(kQueries))
    return Error{"Consulta desconhecida: " + std::string(name) + "."};
  if (!args.is_object()) return Error{"Os argumentos da consulta devem ser um objecto JSON."};
  return entry;
}

}  // namespace

Result<json> query(const DocumentStore& store, std::string_view name, const json& args) {
  auto entry = findQuery(name, args);
  if (!entry) return Error{entry.error()};
  const QueryContext context{store, args};
  if ((*entry)->run) return (*entry)->run(context);
  auto text = (*entry)->runText(context);
  if (!text) return Error{text.error()};
  return json::parse(*text);
}

Result<std::string> queryText(const DocumentStore& store, std::string_view name, const json& args) {
  auto entry = findQuery(name, args);
  if (!entry) return Error{entry.error()};
  const QueryContext context{store, args};
  if ((*entry)->runText) return (*entry)->runText(context);
  auto value = (*entry)->run(context);
  if (!value) return Error{value.error()};
  return value->dump();
}

std::vector<std::string> queryNames() {
  std::vector<std::string> names;
  for (const QuerySpec& s : kQueries) names.emplace_back(s.name);
  return names;
}

}  // namespace calvara
