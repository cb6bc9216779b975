// The named edits the user interface asks for: perform(store, "deleteSubject", {"id": …}).
// Each action declares its arguments (checked before it runs) and its answer; it changes a copy
// of the document, and the copy becomes the store's current version in one update. A refused
// action changes nothing; a field edit that leaves the document as it was records no undo step,
// while a command (Monodocência, an extra subject, updating from the plan) always counts as one
// change. The table of actions is the only place where they are named.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/document_store.h"
#include "core/util/ids.h"
#include "core/util/json_args.h"
#include "core/util/result.h"

namespace calvara {

// Runs the action `name` with `args` (a JSON object). Unknown actions, missing or mistyped
// arguments, and refused edits give an error with a message for the user.
Status perform(DocumentStore& store, std::string_view name, const nlohmann::json& args,
               IdGenerator& ids = defaultIdGenerator());

// The same, answering with what the action tells the user (null for most; the message of the
// notification for "updateFromPlan").
Result<nlohmann::json> performWithAnswer(DocumentStore& store, std::string_view name,
                                         const nlohmann::json& args,
                                         IdGenerator& ids = defaultIdGenerator());

// Every action with its arguments and answer, in table order: what the UI's catalogue says.
std::vector<CallInfo> actionCatalogue();

}  // namespace calvara
