// The queries of the rooms, substitutes and sheets that the board and the printing page share:
// the room list, a room's occupants, the free rooms of a shift, an absent teacher's substitutes,
// the export kinds and the batch of sheets of a choice.
#include "core/api/query_table.h"
#include "core/export/builders.h"
#include "core/export/sheet_json.h"
#include "core/views/export_views.h"

namespace calvara {

namespace {

using json = nlohmann::json;

const QuerySpec kQueries[] = {
    {"roomList", ofDocument<roomListJson>},
    // {"roomId"} → the room's occupants in every slot of the shifts that use it.
    {"roomOccupancy",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const std::string roomId = q.args.text("roomId");
       if (!q.ok()) return q.error();
       return roomOccupancyJson(*doc, q.placements(), roomId);
     }},
    // {"day", "shiftId"} → every room of the shift with its occupants and free places.
    {"freeRooms",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const int day = q.args.integer("day");
       const std::string shiftId = q.args.text("shiftId");
       if (!q.ok()) return q.error();
       return freeRoomsJson(*doc, q.placements(), day, shiftId);
     }},
    // {"teacherId", "day"} → the absent teacher's periods with the ranked substitutes.
    {"substitution",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const std::string teacherId = q.args.text("teacherId");
       const int day = q.args.integer("day");
       if (!q.ok()) return q.error();
       return substitutionJson(*doc, q.placements(), teacherId, day);
     }},
    {"exportKinds", [](QueryContext&) -> Result<json> { return exportKindsJson(); }},
    // {"selection": ExportSelection, "options": PrintOptions} → the SheetBatch of the open school.
    {"sheetBatch", nullptr,
     [](QueryContext& q) -> Result<std::string> {
       const SchoolDocument* doc = q.doc();
       const json& selection = q.args.object("selection");
       const json& options = q.args.object("options");
       if (!q.ok()) return q.error();
       auto chosen = exportSelectionFromJson(selection);
       if (!chosen) return Error{chosen.error()};
       auto print = printOptionsFromJson(options);
       if (!print) return Error{print.error()};
       return sheetBatchToJson(buildDocumentBatch(*doc, *chosen, *print));
     }},
};

}  // namespace

std::span<const QuerySpec> exportQueries() { return kQueries; }

}  // namespace calvara
