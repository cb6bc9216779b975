// Opening a school that exists only in memory: the wizard's answers (in their JSON form) become a
// new school, current in the store with no path, so it starts with unsaved changes.
#pragma once

#include <nlohmann/json.hpp>

#include "core/model/document_store.h"
#include "core/util/ids.h"
#include "core/util/result.h"

namespace calvara {

// Answers that do not read leave the store as it was and give the reason.
Status openWizardSchool(DocumentStore& store, const nlohmann::json& answers, IdGenerator& ids);

}  // namespace calvara
