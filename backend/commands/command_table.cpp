#include "backend/commands/command_table.h"

#include <algorithm>

#include "backend/commands/command_bodies.h"
#include "backend/commands/dialog_purposes.h"

namespace calvara {

const std::vector<CommandSpec>& commandTable() {
  static const std::vector<CommandSpec> kTable = {
      {"load_document",
       {{"path", ArgType::kString}},
       "string",
       CommandThread::kCommand,
       loadDocumentCommand},
      {"save_document",
       {{"path", ArgType::kString}, {"content", ArgType::kString}},
       "null",
       CommandThread::kSave,
       saveDocumentCommand},
      {"recent_files", {}, "string[]", CommandThread::kCommand, recentFilesCommand},
      {"forget_recent_file",
       {{"path", ArgType::kString}},
       "null",
       CommandThread::kCommand,
       forgetRecentFileCommand},
      {"backups_folder", {}, "string", CommandThread::kCommand, backupsFolderCommand},
      {"read_image",
       {{"path", ArgType::kString}},
       "string",
       CommandThread::kCommand,
       readImageCommand},
      {"open_export", {{"path", ArgType::kString}}, "null", CommandThread::kGui, openExportCommand},
      {"take_file_to_open", {}, "string | null", CommandThread::kCommand, takeFileToOpenCommand},
      // The chooser of a purpose (dialog_purposes.h): its path is granted for that purpose only.
      {"open_dialog",
       {{"purpose", ArgType::kString, Presence::kRequired, dialogPurposeType(DialogKind::kOpen)}},
       "string | null",
       CommandThread::kGui,
       openDialogCommand},
      {"save_dialog",
       {{"purpose", ArgType::kString, Presence::kRequired, dialogPurposeType(DialogKind::kSave)},
        {"proposedName", ArgType::kString}},
       "string | null",
       CommandThread::kGui,
       saveDialogCommand},
      {"close_window", {}, "null", CommandThread::kGui, closeWindowCommand},
      {"run_solver",
       {{"problem", ArgType::kString}},
       "string",
       CommandThread::kLong,
       runSolverCommand},
      {"stop_solver", {}, "null", CommandThread::kCommand, stopSolverCommand},
      // The one export job: rendered on the render pool, the file written or kept for the preview.
      {"export",
       {{"document", ArgType::kString},
        {"selection", ArgType::kObject, Presence::kRequired, "ExportSelection"},
        {"options", ArgType::kObject, Presence::kRequired, "PrintOptions"},
        {"format", ArgType::kString, Presence::kRequired, "'pdf' | 'xlsx'"},
        {"destination", ArgType::kObject, Presence::kRequired,
         "{ kind: 'file'; path: string } | { kind: 'preview' } | { kind: 'printer'; title: string "
         "}"}},
       "string",
       CommandThread::kRender,
       exportCommand},
      // The data pages' files; each command asks for its file in its own dialog (on the GUI
      // thread, which also reads or writes the one file: a sheet is at most 50 MB).
      {"import_sheet",
       {},
       "{ fileName: string; sheets: { name: string; rows: string[][] }[] } | null",
       CommandThread::kGui,
       importSheetCommand},
      {"open_fet",
       {},
       "{ fileName: string; document: string; report: FetReportLine[]; reportText: string } | null",
       CommandThread::kGui,
       openFetCommand},
      {"save_report",
       {{"name", ArgType::kString}, {"content", ArgType::kString}},
       "string | null",
       CommandThread::kGui,
       saveReportCommand},
      {"export_list",
       {{"document", ArgType::kString},
        {"kind", ArgType::kString, Presence::kRequired, "ImportKind"},
        {"name", ArgType::kString}},
       "string | null",
       CommandThread::kGui,
       exportListCommand},
      // In the save queue, so each lands in the order the page sent it, saves among them.
      {"keep_unsaved",
       {{"path", ArgType::kString}, {"content", ArgType::kString}},
       "null",
       CommandThread::kSave,
       keepUnsavedCommand},
      {"forget_unsaved", {}, "null", CommandThread::kSave, forgetUnsavedCommand},
      // The recovery copy a signal left, after the shell's question; null when none or declined.
      {"take_recovery_copy",
       {},
       "{ path: string | null; content: string } | null",
       CommandThread::kCommand,
       takeRecoveryCopyCommand},
  };
  return kTable;
}

std::vector<CallInfo> commandCatalogue() {
  std::vector<CallInfo> out;
  for (const CommandSpec& c : commandTable()) out.push_back({c.name, c.args, c.answer});
  return out;
}

const CommandSpec* findCommand(std::string_view name) {
  const std::vector<CommandSpec>& table = commandTable();
  const auto it = std::find_if(table.begin(), table.end(),
                               [&](const CommandSpec& command) { return command.name == name; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace calvara
