// The timetable board's queries: one view per tab, each over the stored placements and the tab's
// choices (absent or null for the tab's default).
#include "core/api/query_table.h"
#include "core/export/sheet_json.h"
#include "core/views/board_views.h"

namespace calvara {

namespace {

using json = nlohmann::json;

// A view of the open document's placements with one optional choice of a record.
template <json (*View)(const SchoolDocument&, std::span<const Placement>,
                       std::optional<std::string_view>)>
Result<json> withChoice(QueryContext& q, std::string_view key) {
  const SchoolDocument* doc = q.doc();
  const std::optional<std::string> choice = q.args.optionalText(key);
  if (!q.ok()) return q.error();
  return View(*doc, q.placements(), choice);
}

template <json (*View)(const SchoolDocument&, std::span<const Placement>)>
Result<json> ofPlacements(QueryContext& q) {
  const SchoolDocument* doc = q.doc();
  if (!q.ok()) return q.error();
  return View(*doc, q.placements());
}

const QuerySpec kQueries[] = {
    // {"classId"} → "Editar turma".
    {"boardEditor", [](QueryContext& q) { return withChoice<classEditorView>(q, "classId"); }},
    {"classGroupChoices", ofDocument<classGroupChoices>},
    // {"filter": {level, grade, section, gender}, "eachClass"} → "Grupos de turmas".
    {"boardGroups",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const json& filter = q.args.value("filter");
       const bool eachClass = q.args.boolean("eachClass", false);
       if (!q.ok()) return q.error();
       auto parsed = classGroupFilterFromJson(filter);
       if (!parsed) return Error{parsed.error()};
       return classGroupsView(*doc, q.placements(), *parsed, eachClass);
     }},
    {"generalBoard", ofPlacements<generalBoardView>},
    // {"teacherId"} → "Professor".
    {"boardTeacher", [](QueryContext& q) { return withChoice<teacherView>(q, "teacherId"); }},
    // {"byArea", "choice": subject id or area} → "Disciplina / área".
    {"boardSubject",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const bool byArea = q.args.boolean("byArea", false);
       const std::optional<std::string> choice = q.args.optionalText("choice");
       if (!q.ok()) return q.error();
       return subjectView(*doc, q.placements(), byArea, choice);
     }},
    {"boardSpecialRooms", ofPlacements<specialRoomsView>},
    // {"roomId"} → "Sala".
    {"boardRoom", [](QueryContext& q) { return withChoice<roomView>(q, "roomId"); }},
    // {"day", "shiftId"} → "Salas livres".
    {"boardFreeRooms",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const std::optional<int> day = q.args.optionalInteger("day");
       const std::optional<std::string> shiftId = q.args.optionalText("shiftId");
       if (!q.ok()) return q.error();
       return freeRoomsView(*doc, q.placements(), day, shiftId);
     }},
    // {"teacherId", "day"} → "Substituições".
    {"boardSubstitutions",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const std::optional<std::string> teacherId = q.args.optionalText("teacherId");
       const std::optional<int> day = q.args.optionalInteger("day");
       if (!q.ok()) return q.error();
       return substitutionsView(*doc, q.placements(), teacherId, day);
     }},
};

}  // namespace

std::span<const QuerySpec> boardQueries() { return kQueries; }

}  // namespace calvara
