// The texts the main window's header shows for the open school, and the name it proposes when
// the school is saved for the first time.
#pragma once

#include <optional>
#include <string>

#include "core/model/document.h"

namespace calvara {

// "— Escola Primária de Mavalane (2026)"
std::string schoolHeading(const SchoolInfo& school);

// The file name of the path, or "Ainda não gravado" without one, followed by
// " • alterações por gravar" while there are unsaved changes.
std::string fileStateText(const std::optional<std::string>& path, bool dirty);

// "Escola Primária de Mavalane 2026": the school's name, a blank and its year.
std::string saveSuggestion(const SchoolInfo& school);

}  // namespace calvara
