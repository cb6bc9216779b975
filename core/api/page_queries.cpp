// The data pages' queries: the tables and texts each page shows beside the fields it edits, the
// questions asked before a deletion, and the verification page's findings.
#include "core/api/query_table.h"
#include "core/model/derived.h"
#include "core/model/new_school.h"
#include "core/model/plan_edits.h"
#include "core/timetable/verification.h"
#include "core/views/page_views.h"
#include "core/views/plan_class_views.h"
#include "core/views/teacher_assignment_views.h"

namespace calvara {

namespace {

using json = nlohmann::json;
using T = ArgType;

json toJson(const std::vector<IssueView>& issues) {
  json out = json::array();
  for (const IssueView& i : issues) {
    out.push_back({{"page", i.page}, {"pageLabel", i.pageLabel}, {"message", i.message}});
  }
  return out;
}

json shiftRowsJson(const SchoolDocument& doc) {
  json rows = json::array();
  for (const ShiftRowView& r : shiftRows(doc)) {
    rows.push_back({{"id", r.id},
                    {"times", r.times ? json(*r.times) : json(nullptr)},
                    {"timeLines", r.timeLines},
                    {"periodLines", r.periodLines},
                    {"canDelete", r.canDelete},
                    {"deleteTooltip", r.deleteTooltip}});
  }
  return rows;
}

json curricularAreasJson(const SchoolDocument& doc) { return json(curricularAreas(doc)); }

json roomUsageJson(const SchoolDocument& doc) {
  json usage = json::object();
  for (const Room& room : doc.rooms) usage[room.id] = roomUsedBy(doc, room.id);
  return usage;
}

json verificationJson(const SchoolDocument& doc) {
  const VerificationView view = verificationView(doc);
  return json{{"errors", toJson(view.errors)}, {"warnings", toJson(view.warnings)}};
}

// The arguments of the queries that take the id of one record. Here, before the table that
// copies it: as an inline variable of a header it was not reliably initialized first (the
// WebAssembly build's table copied it empty).
const std::vector<ArgSpec> kById = {{"id", ArgType::kString}};

const QuerySpec kQueries[] = {
    {"shiftRows", {}, "ShiftRowView[]", ofDocument<shiftRowsJson>},
    {"curricularAreas", {}, "string[]", ofDocument<curricularAreasJson>},
    {"roomUsage", {}, "Record<string, string>", ofDocument<roomUsageJson>},
    {"subjectDeleteQuestion", kById, "string", textById<subjectDeleteQuestion>},
    {"roomDeleteQuestion", kById, "string", textById<roomDeleteQuestion>},
    {"gradeChoices",
     {},
     "Choice[]",
     [](QueryContext&) -> Result<json> {
       json choices = json::array();
       for (const GradeChoice& c : gradeChoices()) {
         choices.push_back({{"value", std::to_string(c.grade)}, {"label", c.label}});
       }
       return choices;
     }},
    // The captions a new school's signature lines start with, shown in an empty entry.
    {"signaturePlaceholders",
     {},
     "string[]",
     [](QueryContext&) -> Result<json> { return json(kDefaultSignatures); }},
    {"verificationIssues", {}, "VerificationView", ofDocument<verificationJson>},
    {"planTable", {}, "PlanTableView", ofDocument<planTableView>},
    // {"grade": as typed, "section"} → what the dialog "Nova coluna do plano" shows.
    {"planColumnDialog",
     {{"grade", T::kAny, Presence::kRequired, "number | string"}, {"section", T::kString}},
     "PlanColumnDialogView",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const json& grade = q.args.value("grade");
       const std::string section = q.args.text("section");
       if (!q.ok()) return q.error();
       return planColumnDialogView(*doc, grade, section);
     }},
    {"classesTable", {}, "ClassesTableView", ofDocument<classesTableView>},
    // {"grade": as typed} → what the dialog "Nova turma" shows.
    {"newClassDialog",
     {{"grade", T::kAny, Presence::kRequired, "number | string"}},
     "NewClassDialogView",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const json& grade = q.args.value("grade");
       if (!q.ok()) return q.error();
       return newClassDialogView(*doc, grade);
     }},
    {"classDeleteQuestion", kById, "string", textById<classDeleteQuestion>},
    {"teachersTable", {}, "TeachersTableView", ofDocument<teachersTableView>},
    {"teacherDeleteQuestion", kById, "string", textById<teacherDeleteQuestion>},
    {"availability", kById, "AvailabilityView",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const std::string id = q.args.text("id");
       if (!q.ok()) return q.error();
       return availabilityView(*doc, id);
     }},
    {"teacherChoices", {}, "Choice[]", ofDocument<teacherChoices>},
    {"assignments",
     {{"classId", T::kString, Presence::kOptional},
      {"teacherId", T::kString, Presence::kOptional},
      {"withoutTeacher", T::kBoolean, Presence::kOptional}},
     "AssignmentsView",
     nullptr,
     [](QueryContext& q) -> Result<std::string> {
       const SchoolDocument* doc = q.doc();
       const AssignmentFilter filter{q.args.optionalText("classId"),
                                     q.args.optionalText("teacherId"),
                                     q.args.boolean("withoutTeacher", false)};
       if (!q.ok()) return q.error();
       return assignmentsView(*doc, filter);
     }},
};

}  // namespace

std::span<const QuerySpec> pageQueries() { return kQueries; }

}  // namespace calvara
