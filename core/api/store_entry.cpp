/*
 * Reads the wizard's answers first and returns early on an error, so the store opens a school only
 * from answers that read completely.
 */
#include "core/api/store_entry.h"

#include <optional>
#include <utility>

#include "core/api/json_convert.h"
#include "core/model/new_school_wizard.h"

namespace calvara {

Status openWizardSchool(DocumentStore& store, const nlohmann::json& answers, IdGenerator& ids) {
  auto read = wizardAnswersFromJson(answers);
  if (!read) return Error{read.error()};
  store.open(createWizardSchool(*read, ids), std::nullopt);
  return okStatus();
}

}  // namespace calvara
