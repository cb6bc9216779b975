// The engine run's and the timetable's queries: the "Horário" page's view and the texts of a
// run under way, the stored timetable as the checker sees it, the verdicts of a drag, and the
// data signature a stored timetable is compared with.
#include "core/api/query_table.h"
#include "core/api/timetable_json.h"
#include "core/store/run_snapshots.h"
#include "core/timetable/checker.h"
#include "core/timetable/editing.h"
#include "core/timetable/problem.h"
#include "core/views/run_panel.h"

namespace calvara {

namespace {

using json = nlohmann::json;
using T = ArgType;

// Queries answered from the open document's placements.
template <auto Fn>
Result<json> ofPlacements(QueryContext& q) {
  const SchoolDocument* doc = q.doc();
  if (!q.ok()) return q.error();
  return toJson(Fn(*doc, q.placements()));
}

const QuerySpec kQueries[] = {
    // The "Horário" page's view of the open document (null document: {"open": false}).
    {"runPanel",
     {},
     "RunPanelView",
     [](QueryContext& q) -> Result<json> {
       return runPanelView(q.store.doc(), runResultOf(q.store));
     }},
    // A run's progress with one more engine line merged in.
    {"mergeProgress",
     {{"progress", T::kObject, Presence::kRequired, "RunProgress"}, {"line", T::kString}},
     "RunProgress",
     [](QueryContext& q) -> Result<json> {
       json merged = q.args.object("progress");
       const std::string line = q.args.text("line");
       if (!q.ok()) return q.error();
       mergeProgress(merged, line);
       return merged;
     }},
    // The two lines of the running box.
    {"runningLines",
     {{"progress", T::kObject, Presence::kRequired, "RunProgress"},
      {"stopping", T::kBoolean},
      {"elapsedMs", T::kInteger}},
     "RunningLines",
     [](QueryContext& q) -> Result<json> {
       const json& progress = q.args.object("progress");
       const bool stopping = q.args.boolean("stopping");
       const int elapsedMs = q.args.integer("elapsedMs");
       if (!q.ok()) return q.error();
       const double timeLimit = q.store.doc() ? q.store.doc()->rules.timeLimit : 0;
       return json{{"status", runningStatus(progress, stopping)},
                   {"elapsed", elapsedLine(std::chrono::milliseconds(elapsedMs), timeLimit)}};
     }},
    // The stored timetable as the checker sees it; empty values when there is none.
    {"timetableFindings", {}, "TimetableFinding[]", ofPlacements<checkTimetable>},
    {"placedCount", {}, "PlacedCount", ofPlacements<placedCount>},
    {"missingBlocks", {}, "MissingBlock[]", ofPlacements<missingBlocks>},
    // {"item": drag item, "days": [day indexes], "periodCount": n} → verdict per "day|period".
    {"targetMap",
     {{"item", T::kObject, Presence::kRequired, "DragItem"},
      {"days", T::kIntegers},
      {"periodCount", T::kInteger}},
     "TargetMap",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const json& item = q.args.object("item");
       const std::vector<int> days = q.args.integers("days");
       const int periodCount = q.args.integer("periodCount");
       if (!q.ok()) return q.error();
       auto drag = dragItemFromJson(item);
       if (!drag) return Error{drag.error()};
       return toJson(targetMap(*doc, q.placements(), *drag, days, periodCount));
     }},
    {"dataSignature",
     {},
     "string",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       if (!q.ok()) return q.error();
       return json(computeDataSignature(*doc));
     }},
};

}  // namespace

std::span<const QuerySpec> timetableQueries() { return kQueries; }

}  // namespace calvara
