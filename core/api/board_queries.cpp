// The timetable board's queries: one view per tab, each over the stored placements and the tab's
// choices (absent or null for the tab's default).
#include "core/api/query_table.h"
#include "core/export/sheet_json.h"
#include "core/views/board_views.h"

namespace calvara {

namespace {

using json = nlohmann::json;
using T = ArgType;

// A view of the open document's placements with one optional choice of a record.
template <json (*View)(const SchoolDocument&, std::span<const Placement>,
                       std::optional<std::string_view>)>
Result<json> withChoice(QueryContext& q, std::string_view key) {
  // Problems are noted in q rather than returned one by one, so a single ok() test covers the
  // document and the arguments. doc must not be dereferenced before that test.
  const SchoolDocument* doc = q.doc();
  const std::optional<std::string> choice = q.args.optionalText(key);
  if (!q.ok()) return q.error();
  // The view gets a string_view into choice, so choice has to outlive the call. An absent key
  // arrives as nullopt, which leaves the default to the view.
  return View(*doc, q.placements(), choice);
}

// For views without a choice. It takes only the context, so the table can name an instance
// directly, while withChoice needs a lambda to supply the key.
template <json (*View)(const SchoolDocument&, std::span<const Placement>)>
Result<json> ofPlacements(QueryContext& q) {
  const SchoolDocument* doc = q.doc();
  if (!q.ok()) return q.error();
  return View(*doc, q.placements());
}

// An argument's key stands twice, in the entry's argument list and in its handler, and the two
// must be changed together.
const QuerySpec kQueries[] = {
    // {"classId"} → "Editar turma".
    {"boardEditor",
     {{"classId", T::kString, Presence::kOptional}},
     "ClassEditorView",
     [](QueryContext& q) { return withChoice<classEditorView>(q, "classId"); }},
    {"classGroupChoices", {}, "ClassGroupChoices", ofDocument<classGroupChoices>},
    // {"filter": {level, grade, section, gender}, "eachClass"} → "Grupos de turmas".
    {"boardGroups",
     {{"filter", T::kAny, Presence::kRequired, "ClassGroupFilter | null"},
      {"eachClass", T::kBoolean, Presence::kOptional}},
     "ClassGroupsView",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       // The filter is declared as any JSON, null included; its shape is checked by
       // classGroupFilterFromJson, and only once ok() has held.
       const json& filter = q.args.value("filter");
       const bool eachClass = q.args.boolean("eachClass", false);
       if (!q.ok()) return q.error();
       auto parsed = classGroupFilterFromJson(filter);
       // The parsed filter and the answer are different Result types, so the error is wrapped
       // again.
       if (!parsed) return Error{parsed.error()};
       return classGroupsView(*doc, q.placements(), *parsed, eachClass);
     }},
    {"generalBoard", {}, "GeneralBoardView", ofPlacements<generalBoardView>},
    // {"teacherId"} → "Professor".
    {"boardTeacher",
     {{"teacherId", T::kString, Presence::kOptional}},
     "TeacherBoardView",
     [](QueryContext& q) { return withChoice<teacherView>(q, "teacherId"); }},
    // {"byArea", "choice": subject id or area} → "Disciplina / área".
    {"boardSubject",
     {{"byArea", T::kBoolean, Presence::kOptional}, {"choice", T::kString, Presence::kOptional}},
     "SubjectBoardView",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       // Without byArea the choice is passed on as a subject id: {"choice": "x"} reaches
       // subjectView as false and "x", and no arguments at all as false and nullopt.
       const bool byArea = q.args.boolean("byArea", false);
       const std::optional<std::string> choice = q.args.optionalText("choice");
       if (!q.ok()) return q.error();
       return subjectView(*doc, q.placements(), byArea, choice);
     }},
    {"boardSpecialRooms", {}, "SpecialRoomsView", ofPlacements<specialRoomsView>},
    // {"roomId"} → "Sala".
    {"boardRoom",
     {{"roomId", T::kString, Presence::kOptional}},
     "RoomBoardView",
     [](QueryContext& q) { return withChoice<roomView>(q, "roomId"); }},
    // {"day", "shiftId"} → "Salas livres".
    {"boardFreeRooms",
     {{"day", T::kInteger, Presence::kOptional}, {"shiftId", T::kString, Presence::kOptional}},
     "FreeRoomsBoardView",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       // Day and shift are independent: either may be given alone, and the view receives nullopt
       // for the other. A day of 0 stays distinct from an absent one.
       const std::optional<int> day = q.args.optionalInteger("day");
       const std::optional<std::string> shiftId = q.args.optionalText("shiftId");
       if (!q.ok()) return q.error();
       return freeRoomsView(*doc, q.placements(), day, shiftId);
     }},
    // {"teacherId", "day"} → "Substituições".
    {"boardSubstitutions",
     {{"teacherId", T::kString, Presence::kOptional}, {"day", T::kInteger, Presence::kOptional}},
     "SubstitutionsView",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const std::optional<std::string> teacherId = q.args.optionalText("teacherId");
       const std::optional<int> day = q.args.optionalInteger("day");
       if (!q.ok()) return q.error();
       return substitutionsView(*doc, q.placements(), teacherId, day);
     }},
};

}  // namespace

// The table has static storage, so the span stays valid after the call and nothing is copied.
std::span<const QuerySpec> boardQueries() { return kQueries; }

}  // namespace calvara
