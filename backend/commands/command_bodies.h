// The bodies of the commands in the table, each in its own file. Their arguments have been
// checked against the table before they run.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "backend/commands/command.h"
#include "core/util/result.h"

namespace calvara {

// A command that returns nothing gives null to the user interface.
inline Result<nlohmann::json> nullResult(const Status& status) {
  if (!status) return Error{status.error()};
  return nlohmann::json(nullptr);
}

inline Result<nlohmann::json> textResult(Result<std::string> text) {
  if (!text) return Error{text.error()};
  return nlohmann::json(std::move(text).value());
}

Result<nlohmann::json> loadDocumentCommand(const CommandContext& context,
                                           const nlohmann::json& args);
Result<nlohmann::json> saveDocumentCommand(const CommandContext& context,
                                           const nlohmann::json& args);
// The recent schools, most recent first; one taken off the list.
Result<nlohmann::json> recentFilesCommand(const CommandContext& context,
                                          const nlohmann::json& args);
Result<nlohmann::json> forgetRecentFileCommand(const CommandContext& context,
                                               const nlohmann::json& args);
Result<nlohmann::json> backupsFolderCommand(const CommandContext& context,
                                            const nlohmann::json& args);
Result<nlohmann::json> readImageCommand(const CommandContext& context, const nlohmann::json& args);
Result<nlohmann::json> openDialogCommand(const CommandContext& context, const nlohmann::json& args);
Result<nlohmann::json> saveDialogCommand(const CommandContext& context, const nlohmann::json& args);
Result<nlohmann::json> takeFileToOpenCommand(const CommandContext& context,
                                             const nlohmann::json& args);
Result<nlohmann::json> openExportCommand(const CommandContext& context, const nlohmann::json& args);
Result<nlohmann::json> closeWindowCommand(const CommandContext& context,
                                          const nlohmann::json& args);
Result<nlohmann::json> runSolverCommand(const CommandContext& context, const nlohmann::json& args);
Result<nlohmann::json> stopSolverCommand(const CommandContext& context, const nlohmann::json& args);
// The unsaved school handed over (`path` empty for a school never saved; any other path must be
// one the page may save to), and forgotten once saved or closed. The recovery copy a signal left:
// offered with a native question, given as {path, content} on yes, removed on no.
Result<nlohmann::json> keepUnsavedCommand(const CommandContext& context,
                                          const nlohmann::json& args);
Result<nlohmann::json> forgetUnsavedCommand(const CommandContext& context,
                                            const nlohmann::json& args);
Result<nlohmann::json> takeRecoveryCopyCommand(const CommandContext& context,
                                               const nlohmann::json& args);
// The export job on the school's file text, the choice and a destination: the path written, or
// the address of the preview.
Result<nlohmann::json> exportCommand(const CommandContext& context, const nlohmann::json& args);
// The data pages' files, each through its own native dialog: a spreadsheet read as its sheets'
// texts (null when cancelled); a FET file imported as a new school with its report; the report
// saved as text; the page's list written to XLSX ("Exportar lista"; the path, or null).
Result<nlohmann::json> importSheetCommand(const CommandContext& context,
                                          const nlohmann::json& args);
Result<nlohmann::json> openFetCommand(const CommandContext& context, const nlohmann::json& args);
Result<nlohmann::json> saveReportCommand(const CommandContext& context, const nlohmann::json& args);
Result<nlohmann::json> exportListCommand(const CommandContext& context, const nlohmann::json& args);

}  // namespace calvara
