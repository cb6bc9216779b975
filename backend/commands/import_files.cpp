// The files the data pages bring in and send out, each with its own native dialog whose title
// and filter are fixed here: the page never names a path, and gets none it could use again.
#include <chrono>

#include "backend/commands/command_bodies.h"
#include "core/model/document_format.h"
#include "core/table_import/grid_json.h"
#include "disk/safe_write.h"
#include "disk/whole_file.h"
#include "import/fet_import.h"
#include "import/spreadsheet.h"
#include "printing/export_job.h"

namespace calvara {

namespace {

using json = nlohmann::json;

// The file the user picks in the dialog, with its name for the page; null when cancelled.
Result<std::optional<std::pair<std::string, std::string>>> pickAndRead(
    const CommandContext& context, const FileDialogRequest& request, std::uintmax_t maxBytes) {
  // Two layers tell the outcomes apart: an Error for a failure, an empty optional for a cancelled
  // dialog, and otherwise the pair of file name and bytes.
  if (!context.openDialog) return Error{"A janela de escolha de ficheiros não está disponível."};
  const std::optional<std::string> path = context.openDialog(request);
  if (!path) return std::optional<std::pair<std::string, std::string>>();
  // Only the last part of the path is kept: "/dados/turmas.csv" gives "turmas.csv".
  const std::string name = std::filesystem::path(*path).filename().string();
  Result<std::string> bytes = readRegularFile(*path, maxBytes);
  if (!bytes) return Error{"Não foi possível ler " + name + ": " + bytes.error()};
  return std::optional(std::pair(name, std::move(bytes).value()));
}

// A file name for the save dialog: the page's text without folder signs.
std::string plainName(std::string name) {
  // Both separators are replaced, whatever the platform: "10/A" becomes "10-A".
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '-';
  }
  return name;
}

int thisYear() {
  // The clock's days are counted in UTC, so close to New Year the result can differ from the local
  // year.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day(today).year());
}

}  // namespace

Result<json> importSheetCommand(const CommandContext& context, const json&) {
  auto picked =
      pickAndRead(context, {"Importar lista", "Folhas de cálculo", {"xlsx", "ods", "csv"}, {}},
                  ImportLimits{}.fileBytes + 1);  // one byte more, so the reader names the limit
  if (!picked) return Error{picked.error()};
  if (!*picked) return json(nullptr);
  // These names refer into picked, which has to stay alive and unchanged while they are used.
  const auto& [name, bytes] = **picked;
  Result<Workbook> workbook = readSpreadsheet(bytes, name);
  if (!workbook) return Error{"Não foi possível ler " + name + ": " + workbook.error()};
  // The workbook arrives as JSON text and is parsed back so fileName can be added beside its own
  // members; returning the text itself would give the page one long string.
  json out = json::parse(workbookToJson(*workbook));
  out["fileName"] = name;
  return out;
}

// Answers the picked file as a new document in text form, with its report given twice: as separate
// lines and as one text.
Result<json> openFetCommand(const CommandContext& context, const json&) {
  auto picked = pickAndRead(context, {"Abrir ficheiro FET", "Ficheiros do FET", {"fet"}, {}},
                            kMaxDocumentBytes);
  if (!picked) return Error{picked.error()};
  if (!*picked) return json(nullptr);
  const auto& [name, bytes] = **picked;
  Result<FetImport> imported = importFet(bytes, name, thisYear(), defaultIdGenerator());
  if (!imported) return Error{"Não foi possível importar " + name + ": " + imported.error()};
  json report = json::array();
  for (const FetReportLine& line : imported->report) {
    report.push_back({{"kind", line.kind}, {"message", line.message}, {"count", line.count}});
  }
  return json{{"fileName", name},
              {"document", writeDocument(imported->doc)},
              {"report", report},
              {"reportText", fetReportText(*imported, name)}};
}

// Writes the text the page sends to a path the user picks here; that path gets no grant for later
// use.
Result<json> saveReportCommand(const CommandContext& context, const json& args) {
  if (!context.saveDialog) return Error{"A janela de escolha de ficheiros não está disponível."};
  const std::optional<std::string> path = context.saveDialog(
      {"Gravar relatório da importação", "Texto", {"txt"}, plainName(stringArg(args, "name"))});
  if (!path) return json(nullptr);
  // A name without the ending gets it: "relatorio" is saved as "relatorio.txt", and that full path
  // is what the page receives.
  const std::string file = path->ends_with(".txt") ? *path : *path + ".txt";
  if (Status saved = writeFileSafely(file, stringArg(args, "content")); !saved) {
    return Error{saved.error()};
  }
  return json(file);
}

Result<json> exportListCommand(const CommandContext& context, const json& args) {
  if (!context.saveDialog) return Error{"A janela de escolha de ficheiros não está disponível."};
  // The list and the document are checked before the dialog opens, so the user is not asked where
  // to save something that cannot be exported.
  const auto kind = importKindFromKey(stringArg(args, "kind"));
  if (!kind) return Error{"Lista desconhecida: " + stringArg(args, "kind") + "."};
  auto doc = readDocument(stringArg(args, "document"));
  if (!doc) return Error{doc.error()};
  const std::optional<std::string> path = context.saveDialog(
      {"Exportar lista", "Excel (.xlsx)", {"xlsx"}, plainName(stringArg(args, "name"))});
  if (!path) return json(nullptr);
  // The ending is settled before saveTo gets the path, so "alunos" is written as "alunos.xlsx".
  return textResult(
      exportList(*doc, *kind, saveTo(path->ends_with(".xlsx") ? *path : *path + ".xlsx")));
}

}  // namespace calvara
