// The queries of the printing page: the room list, the export kinds, the page's warnings and its
// view of a choice, the choice after a control changed, and the rules of the files it saves and
// of the options it keeps. (The board's room, free-room and substitute views are board queries;
// the sheets themselves are built and rendered natively, by the export job.)
#include "core/api/query_table.h"
#include "core/export/sheet_json.h"
#include "core/views/export_views.h"
#include "core/views/print_files.h"
#include "core/views/print_page.h"

namespace calvara {

namespace {

using json = nlohmann::json;
using T = ArgType;

// The "selection" and "options" arguments, read as the sheets' own records.
struct Choice {
  ExportSelection selection;
  PrintOptions options;
};
Result<Choice> choiceOf(QueryContext& q) {
  const json& selection = q.args.object("selection");
  const json& options = q.args.object("options");
  if (!q.ok()) return q.error();
  auto chosen = exportSelectionFromJson(selection);
  if (!chosen) return Error{chosen.error()};
  auto print = printOptionsFromJson(options);
  if (!print) return Error{print.error()};
  return Choice{std::move(*chosen), *print};
}

// The choice the page makes: what to print and how.
const std::vector<ArgSpec> kChoice = {
    {"selection", T::kObject, Presence::kRequired, "ExportSelection"},
    {"options", T::kObject, Presence::kRequired, "PrintOptions"}};

const QuerySpec kQueries[] = {
    {"roomList", {}, "RoomEntryView[]", ofDocument<roomListJson>},
    {"exportKinds",
     {},
     "ExportKindView[]",
     [](QueryContext&) -> Result<json> { return exportKindsJson(); }},
    {"printWarnings", {}, "PrintWarning[]", ofDocument<printWarnings>},
    // {"selection", "options", "previewKey": the shown preview's key or null} → the page.
    {"printPage",
     {{"selection", T::kObject, Presence::kRequired, "ExportSelection"},
      {"options", T::kObject, Presence::kRequired, "PrintOptions"},
      {"previewKey", T::kString, Presence::kOptional}},
     "PrintPageView",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       const std::optional<std::string> previewKey = q.args.optionalText("previewKey");
       auto choice = choiceOf(q);
       if (!choice) return Error{choice.error()};
       return printPageView(*doc, choice->selection, choice->options, previewKey);
     }},
    // The selection the page starts with: every kind's default, for "turmas".
    {"defaultPrintSelection",
     {},
     "ExportSelection",
     [](QueryContext&) -> Result<json> { return exportSelectionToJson(ExportSelection{}); }},
    // {"selection", "field", "value"} → the selection after that control changed.
    {"changePrintSelection",
     {{"selection", T::kObject, Presence::kRequired, "ExportSelection"},
      {"field", T::kString, Presence::kRequired, "keyof ExportSelection & string"},
      {"value", T::kAny}},
     "ExportSelection",
     [](QueryContext& q) -> Result<json> {
       const json& selection = q.args.object("selection");
       const std::string field = q.args.text("field");
       const json& value = q.args.value("value");
       if (!q.ok()) return q.error();
       auto current = exportSelectionFromJson(selection);
       if (!current) return Error{current.error()};
       auto next = changeSelection(*current, field, value);
       if (!next) return Error{next.error()};
       return exportSelectionToJson(*next);
     }},
    // {"stored": the stored text or null} → the PrintOptions it gives.
    {"storedPrintOptions",
     {{"stored", T::kString, Presence::kOptional}},
     "PrintOptions",
     [](QueryContext& q) -> Result<json> {
       const std::optional<std::string> stored = q.args.optionalText("stored");
       if (!q.ok()) return q.error();
       return printOptionsToJson(storedPrintOptions(stored));
     }},
    // {"folder": the remembered folder or null, "name"} → the path the save dialog proposes.
    {"exportSavePath",
     {{"folder", T::kString, Presence::kOptional}, {"name", T::kString}},
     "string",
     [](QueryContext& q) -> Result<json> {
       const std::optional<std::string> folder = q.args.optionalText("folder");
       const std::string name = q.args.text("name");
       if (!q.ok()) return q.error();
       return json(exportSavePath(folder, name));
     }},
    // {"path"} → the folder to remember after saving there, or null to keep the one remembered.
    {"exportFolder",
     {{"path", T::kString}},
     "string | null",
     [](QueryContext& q) -> Result<json> {
       const std::string path = q.args.text("path");
       if (!q.ok()) return q.error();
       const std::optional<std::string> folder = exportFolderOf(path);
       return folder ? json(*folder) : json(nullptr);
     }},
};

}  // namespace

std::span<const QuerySpec> exportQueries() { return kQueries; }

}  // namespace calvara
