#include "core/store/actions.h"

#include <algorithm>
#include <type_traits>

#include "core/model/cascades.h"
#include "core/model/import_rows.h"
#include "core/model/plan_edits.h"
#include "core/model/record_edits.h"
#include "core/model/shift_defaults.h"
#include "core/timetable/timetable_edits.h"
#include "core/util/json_args.h"

namespace calvara {

namespace {

// What an action sees: its arguments, the id generator for new records, and what it tells the
// user afterwards (a notification's message).
struct ActionCall {
  JsonArgs& args;
  IdGenerator& ids;
  nlohmann::json answer;
};

// The action reads every argument it needs, asks args.ok() once, then changes the document.
using ActionFn = Status (*)(SchoolDocument&, ActionCall&);

// Field edits that store what was already there record no undo step (a cell left with its value
// retyped). Commands the user runs on purpose always count as one change, even when they alter
// nothing, as every store update does.
enum class Undo { kWhenChanged, kAlways };

struct Action {
  const char* name;
  std::vector<ArgSpec> args;
  ActionFn run;
  Undo undo = Undo::kWhenChanged;
  // The TypeScript type of what it answers.
  std::string_view answer = "null";
};

using T = ArgType;

const std::vector<ArgSpec> kNone = {};
const std::vector<ArgSpec> kById = {{"id", T::kString}};

// Actions whose only argument is the id of the record they act on.
template <Status (*Fn)(SchoolDocument&, std::string_view)>
Status byId(SchoolDocument& doc, ActionCall& call) {
  const std::string id = call.args.text("id");
  if (!call.args.ok()) return call.args.error();
  return Fn(doc, id);
}

template <Described R>
constexpr bool kHeldOnce = std::is_same_v<R, SchoolInfo> || std::is_same_v<R, Rules>;

// The field a field edit names: one of the record's keys.
template <Described R>
const std::string kFieldOf = "keyof " + std::string(describedRecord<R>.info.typeName) + " & string";

// {"id": …, "field": …, "value": …}, without "id" for the records held once in the document.
template <Described R>
std::vector<ArgSpec> fieldEditArgs() {
  std::vector<ArgSpec> args;
  if (!kHeldOnce<R>) args.push_back({"id", T::kString});
  args.push_back({"field", T::kString, Presence::kRequired, kFieldOf<R>});
  args.push_back({"value", T::kAny});
  return args;
}

// Field edits of a record: by the rule of the field in the record's description.
template <Described R>
Status fieldEdit(SchoolDocument& doc, ActionCall& call) {
  const std::string id = kHeldOnce<R> ? std::string() : call.args.text("id");
  const std::string field = call.args.text("field");
  const nlohmann::json& value = call.args.value("value");
  if (!call.args.ok()) return call.args.error();
  return setRecordField(doc, describedRecord<R>.info.form, id, field, value, call.ids);
}

template <Described R>
Action fieldEditAction(const char* name) {
  return {name, fieldEditArgs<R>(), fieldEdit<R>};
}

// Edits of an entry by position: {"index": …, "value": …}.
template <Status (*Fn)(SchoolDocument&, int, const nlohmann::json&)>
Status byIndex(SchoolDocument& doc, ActionCall& call) {
  const int index = call.args.integer("index");
  const nlohmann::json& value = call.args.value("value");
  if (!call.args.ok()) return call.args.error();
  return Fn(doc, index, value);
}

// Actions that add one new record made by `Fn`.
template <auto Fn, auto List>
Status adding(SchoolDocument& doc, ActionCall& call) {
  (doc.*List).edit().push_back(Fn(call.ids));
  return okStatus();
}

// The placement a board edit acts on, by its key ("lessonId|day|period").
const std::vector<ArgSpec> kByKey = {{"key", T::kString}};

const std::vector<Action>& actions() {
  static const std::vector<Action> kActions = {
      fieldEditAction<SchoolInfo>("setSchool"),
      {"setSignature",
       {{"index", T::kInteger}, {"value", T::kAny, Presence::kRequired, "string"}},
       byIndex<setSignature>},
      {"setDayActive",
       {{"index", T::kInteger}, {"value", T::kAny, Presence::kRequired, "boolean"}},
       byIndex<setDayActive>},
      fieldEditAction<Shift>("setShift"),
      {"addShift", kNone, adding<newNightShift, &SchoolDocument::shifts>},
      fieldEditAction<Rules>("setRule"),
      fieldEditAction<Subject>("setSubject"),
      {"addSubject", kNone, adding<newSubject, &SchoolDocument::subjects>},
      fieldEditAction<Room>("setRoom"),
      {"addRoom", kNone, adding<newRoom, &SchoolDocument::rooms>},
      {"deleteSubject", kById, byId<deleteSubject>},
      {"deleteRoom", kById, byId<deleteRoom>},
      {"deleteClass", kById, byId<deleteClass>},
      {"deleteTeacher", kById, byId<deleteTeacher>},
      {"deleteLesson", kById, byId<deleteLesson>},
      {"deletePlanColumn", kById,
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const std::string id = call.args.text("id");
         if (!call.args.ok()) return call.args.error();
         return deletePlanColumn(doc, id, call.ids);
       }},
      {"deletePlanRow",
       {{"subjectId", T::kString}},
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const std::string subjectId = call.args.text("subjectId");
         if (!call.args.ok()) return call.args.error();
         return deletePlanRow(doc, subjectId, call.ids);
       }},
      {"deleteShift", kById, byId<deleteShift>},
      {"setPlanCell",
       {{"subjectId", T::kString},
        {"columnId", T::kString},
        {"value", T::kAny, Presence::kRequired, "number | null"}},
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const std::string subjectId = call.args.text("subjectId");
         const std::string columnId = call.args.text("columnId");
         const nlohmann::json& value = call.args.value("value");
         if (!call.args.ok()) return call.args.error();
         return setPlanCell(doc, subjectId, columnId, value, call.ids);
       }},
      {"addPlanRow",
       {{"subjectId", T::kString}},
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const std::string subjectId = call.args.text("subjectId");
         if (!call.args.ok()) return call.args.error();
         return addPlanRow(doc, subjectId);
       }},
      {"addPlanColumn",
       {{"grade", T::kInteger}, {"section", T::kString}},
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const int grade = call.args.integer("grade");
         const std::string section = call.args.text("section");
         if (!call.args.ok()) return call.args.error();
         return addPlanColumn(doc, grade, section, call.ids);
       }},
      fieldEditAction<SchoolClass>("setClass"),
      {"addClasses",
       {{"grade", T::kInteger},
        {"label", T::kString},
        {"section", T::kString},
        {"shiftId", T::kString},
        {"gender", T::kString}},
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const int grade = call.args.integer("grade");
         const std::string label = call.args.text("label");
         const std::string section = call.args.text("section");
         const std::string shiftId = call.args.text("shiftId");
         const std::string gender = call.args.text("gender");
         if (!call.args.ok()) return call.args.error();
         return addClasses(doc, grade, label, section, shiftId, gender, call.ids);
       }},
      fieldEditAction<Teacher>("setTeacher"),
      {"addTeacher", kNone, adding<newTeacher, &SchoolDocument::teachers>},
      {"toggleUnavailable",
       {{"id", T::kString}, {"marks", T::kStrings}},
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const std::string id = call.args.text("id");
         const std::vector<std::string> marks = call.args.texts("marks");
         if (!call.args.ok()) return call.args.error();
         return toggleUnavailable(doc, id, marks);
       }},
      fieldEditAction<Lesson>("setLesson"),
      {"assignClassTeacher",
       {{"classId", T::kString}, {"teacherId", T::kString}},
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const std::string classId = call.args.text("classId");
         const std::string teacherId = call.args.text("teacherId");
         if (!call.args.ok()) return call.args.error();
         return assignClassTeacher(doc, classId, teacherId);
       },
       Undo::kAlways},
      {"addExtraLesson",
       {{"classId", T::kString}, {"subjectId", T::kString}},
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const std::string classId = call.args.text("classId");
         const std::string subjectId = call.args.text("subjectId");
         if (!call.args.ok()) return call.args.error();
         return addExtraLesson(doc, classId, subjectId, call.ids);
       },
       Undo::kAlways},
      // Answers with the message of the notification that reports what changed.
      {"updateFromPlan", kNone,
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         auto message = updateFromPlan(doc, call.ids);
         if (!message) return Error{message.error()};
         call.answer = *message;
         return okStatus();
       },
       Undo::kAlways, "string"},
      // "Importar N linhas": the rows that import, as one change; answers how many.
      {"importRows", kImportRowsArgs,
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const std::string kind = call.args.text("kind");
         const nlohmann::json& rows = call.args.value("rows");
         const int headerRow = call.args.integer("headerRow");
         std::vector<std::string> columns = call.args.texts("columns");
         if (!call.args.ok()) return call.args.error();
         auto result = importRows(doc, kind, rows, headerRow, std::move(columns), call.ids);
         if (!result) return Error{result.error()};
         call.answer = result->imported;
         doc = std::move(result.value().doc);
         return okStatus();
       },
       Undo::kAlways, "number"},
      // Hand edits of the timetable: refused with the editing rule's reason.
      {"movePlacement",
       {{"key", T::kString}, {"day", T::kInteger}, {"period", T::kInteger}},
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const std::string key = call.args.text("key");
         const int day = call.args.integer("day");
         const int period = call.args.integer("period");
         if (!call.args.ok()) return call.args.error();
         return moveInTimetable(doc, key, day, period);
       }},
      {"placeBlock",
       {{"lessonId", T::kString},
        {"length", T::kInteger},
        {"day", T::kInteger},
        {"period", T::kInteger}},
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const std::string lessonId = call.args.text("lessonId");
         const int length = call.args.integer("length");
         const int day = call.args.integer("day");
         const int period = call.args.integer("period");
         if (!call.args.ok()) return call.args.error();
         return placeInTimetable(doc, lessonId, length, day, period);
       }},
      {"removePlacement", kByKey,
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const std::string key = call.args.text("key");
         if (!call.args.ok()) return call.args.error();
         return removeFromTimetable(doc, key);
       }},
      {"toggleLock", kByKey,
       [](SchoolDocument& doc, ActionCall& call) -> Status {
         const std::string key = call.args.text("key");
         if (!call.args.ok()) return call.args.error();
         return toggleLockInTimetable(doc, key);
       }},
  };
  return kActions;
}

}  // namespace

Result<nlohmann::json> performWithAnswer(DocumentStore& store, std::string_view name,
                                         const nlohmann::json& args, IdGenerator& ids) {
  const auto& table = actions();
  const auto action =
      std::find_if(table.begin(), table.end(), [&](const Action& a) { return name == a.name; });
  if (action == table.end()) return Error{"Acção desconhecida: " + std::string(name) + "."};
  const SchoolDocument* current = store.doc();
  if (!current) return Error{kNoOpenSchool};
  JsonArgs reader(args, CallKind::kAction, name, action->args);
  if (!reader.ok()) return reader.error();
  ActionCall call{reader, ids, nullptr};
  // The edit runs on a copy first: one that stores what was already there (a cell left with
  // its value retyped, a code typed in lower case) records no undo step.
  SchoolDocument next = *current;
  Status done = action->run(next, call);
  // A problem with an argument outweighs whatever the action made of it.
  if (!reader.ok()) return reader.error();
  if (!done) return Error{done.error()};
  if (action->undo == Undo::kWhenChanged && next == *current) return call.answer;
  store.update([&](SchoolDocument& doc) { doc = std::move(next); });
  return call.answer;
}

Status perform(DocumentStore& store, std::string_view name, const nlohmann::json& args,
               IdGenerator& ids) {
  auto answer = performWithAnswer(store, name, args, ids);
  return answer ? okStatus() : Status(Error{answer.error()});
}

std::vector<CallInfo> actionCatalogue() {
  std::vector<CallInfo> out;
  for (const Action& a : actions()) out.push_back({a.name, a.args, a.answer});
  return out;
}

}  // namespace calvara
