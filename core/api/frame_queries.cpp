// The frame's queries: file names for the title and the dialogs, the header texts of the open
// school and the data check behind the navigation's badges.
#include "core/api/check_data_json.h"
#include "core/api/query_table.h"
#include "core/model/check_data.h"
#include "core/model/file_flows.h"
#include "core/model/frame_texts.h"

namespace calvara {

namespace {

using json = nlohmann::json;
using T = ArgType;

// Queries of one text argument answered by a function of that text.
template <auto Fn>
Result<json> ofText(QueryContext& q, std::string_view key) {
  const std::string text = q.args.text(key);
  if (!q.ok()) return q.error();
  return json(Fn(text));
}

const QuerySpec kQueries[] = {
    {"fileName",
     {{"path", T::kString}},
     "string",
     [](QueryContext& q) { return ofText<fileNameOf>(q, "path"); }},
    {"saveDialogFileName",
     {{"suggested", T::kString}},
     "string",
     [](QueryContext& q) { return ofText<saveDialogFileName>(q, "suggested"); }},
    {"frameTexts",
     {},
     "FrameTexts",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       if (!q.ok()) return q.error();
       return json{{"heading", schoolHeading(doc->school)},
                   {"fileState", fileStateText(q.store.path(), q.store.dirty())},
                   {"saveSuggestion", saveSuggestion(doc->school)}};
     }},
    {"dataIssues",
     {},
     "DataCheck",
     [](QueryContext& q) -> Result<json> {
       const SchoolDocument* doc = q.doc();
       if (!q.ok()) return q.error();
       return dataIssuesToJson(checkData(*doc));
     }},
};

}  // namespace

std::span<const QuerySpec> frameQueries() { return kQueries; }

}  // namespace calvara
