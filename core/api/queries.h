// The values the user interface reads from the core: named queries over JSON arguments and the
// open document, answered as JSON. The domains' tables (query_table.h) are the only place they are
// named, each with its arguments and its answer; each entry adapts one core function and decides
// nothing itself.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/document_store.h"
#include "core/util/json_args.h"
#include "core/util/result.h"

namespace calvara {

// Unknown queries and missing or mistyped arguments give an error with a message for the user.
// Queries over the document fail when no document is open.
Result<nlohmann::json> query(const DocumentStore& store, std::string_view name,
                             const nlohmann::json& args);

// The same answer as JSON text: what the user interface reads. Large views are written as text
// directly, without a JSON tree in between.
Result<std::string> queryText(const DocumentStore& store, std::string_view name,
                              const nlohmann::json& args);

// Every query with its arguments and answer: what the UI's catalogue says.
std::vector<CallInfo> queryCatalogue();

}  // namespace calvara
