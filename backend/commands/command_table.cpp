#include "backend/commands/command_table.h"

#include <algorithm>

#include "backend/commands/command_bodies.h"

namespace calvara {

const std::vector<CommandSpec>& commandTable() {
  static const std::vector<CommandSpec> kTable = {
      {"load_document", {{"path", ArgType::kString}}, CommandThread::kCommand, loadDocumentCommand},
      {"save_document",
       {{"path", ArgType::kString}, {"content", ArgType::kString}},
       CommandThread::kSave,
       saveDocumentCommand},
      {"backups_folder", {}, CommandThread::kCommand, backupsFolderCommand},
      {"read_image", {{"path", ArgType::kString}}, CommandThread::kCommand, readImageCommand},
      {"save_export",
       {{"path", ArgType::kString}, {"dataBase64", ArgType::kString}},
       CommandThread::kSave,
       saveExportCommand},
      {"open_export", {{"path", ArgType::kString}}, CommandThread::kGui, openExportCommand},
      {"take_file_to_open", {}, CommandThread::kCommand, takeFileToOpenCommand},
      {"open_dialog",
       {{"title", ArgType::kString},
        {"filterName", ArgType::kString},
        {"extensions", ArgType::kString}},
       CommandThread::kGui,
       openDialogCommand},
      {"save_dialog",
       {{"title", ArgType::kString},
        {"filterName", ArgType::kString},
        {"extensions", ArgType::kString},
        {"proposedName", ArgType::kString}},
       CommandThread::kGui,
       saveDialogCommand},
      {"close_window", {}, CommandThread::kGui, closeWindowCommand},
      {"run_solver", {{"problem", ArgType::kString}}, CommandThread::kLong, runSolverCommand},
      {"stop_solver", {}, CommandThread::kCommand, stopSolverCommand},
      {"render_pdf",
       {{"sheets", ArgType::kArray}, {"school", ArgType::kObject}, {"options", ArgType::kObject}},
       CommandThread::kRender,
       renderPdfCommand},
      {"render_xlsx",
       {{"sheets", ArgType::kArray}, {"school", ArgType::kObject}, {"options", ArgType::kObject}},
       CommandThread::kRender,
       renderXlsxCommand},
      // In the save queue, so each lands in the order the page sent it, saves among them.
      {"keep_unsaved",
       {{"path", ArgType::kString}, {"content", ArgType::kString}},
       CommandThread::kSave,
       keepUnsavedCommand},
      {"forget_unsaved", {}, CommandThread::kSave, forgetUnsavedCommand},
      {"take_recovery_copy", {}, CommandThread::kCommand, takeRecoveryCopyCommand},
  };
  return kTable;
}

const CommandSpec* findCommand(std::string_view name) {
  const std::vector<CommandSpec>& table = commandTable();
  const auto it = std::find_if(table.begin(), table.end(),
                               [&](const CommandSpec& command) { return command.name == name; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace calvara
