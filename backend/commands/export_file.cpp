/*
 * Runs the export command: it reads the document, selection, options and format from the
 * arguments, picks a destination by its kind, and hands everything to runExport. Each entry of the
 * destination table checks what it needs up front and returns a delivery function that takes the
 * finished file. The text a delivery returns is a path, a preview address or a printer name.
 */
#include "backend/commands/command_bodies.h"
#include "core/export/sheet_json.h"
#include "core/model/document_format.h"
#include "core/util/member_reader.h"
#include "printing/export_job.h"

namespace calvara {

namespace {

using json = nlohmann::json;

inline constexpr char kPrintProgressEvent[] = "print-progress";

// Where the window's export may go, by the destination's "kind".
struct DestinationKind {
  std::string_view kind;
  // Checks the destination and builds its delivery; nothing is written, kept or printed at this
  // point.
  Result<ExportDestination> (*make)(const CommandContext& context, const json& destination,
                                    ExportFormat format);
};

const DestinationKind kDestinations[] = {
    // A path the user chose in the save dialog of this format; once written, it may be opened.
    {"file",
     [](const CommandContext& context, const json& destination,
        ExportFormat format) -> Result<ExportDestination> {
       MemberReader r;
       std::string path;
       if (!r.member(destination, "path", [&](const json& v) { return r.text(v, path); })) {
         return Error{"O destino da exportação tem dados inválidos (" + r.breach() + ")."};
       }
       // The format picks the use asked about, so a path chosen for a PDF is looked up under kXlsx
       // when the format is Excel.
       const PathUse use = format == ExportFormat::kPdf ? PathUse::kPdf : PathUse::kXlsx;
       if (!context.grants->allows(path, use)) {
         return Error{"Não foi possível gravar " + path + ": " + notGrantedReason(use)};
       }
       // Owns the path and a share of the grants, so it does not depend on this call's locals when
       // it runs.
       return ExportDestination([grants = context.grants, path, save = saveTo(path)](
                                    const ExportedFile& file) -> Result<std::string> {
         Result<std::string> written = save(file);
         // Granted only after a successful write, so a failed export does not mark its path as
         // exported.
         if (written) grants->grant(path, PathUse::kExported);
         return written;
       });
     }},
    // The page's viewer, which loads the file from the window's own scheme.
    {"preview",
     [](const CommandContext& context, const json&,
        ExportFormat format) -> Result<ExportDestination> {
       if (format != ExportFormat::kPdf) {
         return Error{"Só um PDF pode ser pré-visualizado."};
       }
       return ExportDestination([previews = context.previews](const ExportedFile& file) {
         return Result<std::string>(previews->keep(file.bytes));
       });
     }},
    // The printer the user chooses in the system's print dialog, under the job name `title`;
    // the printer's name, or "" when nothing was printed. How far it got goes to the page.
    {"printer",
     [](const CommandContext& context, const json& destination,
        ExportFormat format) -> Result<ExportDestination> {
       if (format != ExportFormat::kPdf) return Error{"Só um PDF pode ser impresso."};
       if (!context.printPdf) return Error{"Esta cópia do Calvara não imprime."};
       MemberReader r;
       std::string title;
       if (!r.member(destination, "title", [&](const json& v) { return r.text(v, title); })) {
         return Error{"O destino da exportação tem dados inválidos (" + r.breach() + ")."};
       }
       // Holds the context by reference, so this delivery must not outlive the command that made
       // it; the title is a local and is copied.
       return ExportDestination([&context, title](const ExportedFile& file) {
         return context.printPdf(file.bytes, title, [&context](int done, int total) {
           // Without an event sink the progress is dropped and printing goes on; otherwise 2 of 5
           // is sent as {"done":2,"total":5}.
           if (context.emitEvent) {
             context.emitEvent(kPrintProgressEvent, json{{"done", done}, {"total", total}}.dump());
           }
         });
       });
     }},
};

}  // namespace

Result<json> exportCommand(const CommandContext& context, const json& args) {
  auto doc = readDocument(stringArg(args, "document"));
  if (!doc) return Error{doc.error()};
  auto selection = exportSelectionFromJson(args.at("selection"));
  if (!selection) return Error{selection.error()};
  auto options = printOptionsFromJson(args.at("options"));
  if (!options) return Error{options.error()};
  const auto format = valueOf(kExportFormatTexts, stringArg(args, "format"));
  if (!format) return Error{"Só é possível exportar ficheiros PDF ou Excel (.xlsx)."};
  const json& destination = args.at("destination");
  const auto kind = destination.find("kind");
  const DestinationKind* chosen = nullptr;
  for (const DestinationKind& d : kDestinations) {
    // A missing kind must be ruled out before the iterator is read; one that is not a string
    // equals none of the names.
    if (kind != destination.end() && *kind == d.kind) chosen = &d;
  }
  if (!chosen) return Error{"Destino de exportação desconhecido."};
  // Made before runExport is called, so a refused path or format is reported without starting the
  // job.
  auto deliver = chosen->make(context, destination, *format);
  if (!deliver) return Error{deliver.error()};
  return textResult(runExport(*doc, {*selection, *options, *format}, context.imageToPng, *deliver));
}

}  // namespace calvara
