// The queries of the printing page: the room list, the export kinds, the batch of sheets of a
// choice and the school's identity that the renderers take with it. (The board's room, free-room
// and substitute views are board queries.)
#include "core/api/query_table.h"
#include "core/export/builders.h"
#include "core/export/sheet_json.h"
#include "core/views/export_views.h"

namespace calvara {

namespace {

using json = nlohmann::json;

const QuerySpec kQueries[] = {
    {"roomList", ofDocument<roomListJson>},
    {"exportKinds", [](QueryContext&) -> Result<json> { return exportKindsJson(); }},
    // The "school" argument of render_pdf and render_xlsx.
    {"printSchool",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       if (!q.ok()) return q.error();
       return schoolInfoToJson(doc->school);
     }},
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
