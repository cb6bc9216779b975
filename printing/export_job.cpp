/*
 * Turns a school and a choice of sheets into the bytes of a PDF or XLSX file and hands them to a
 * destination. runExport chains renderExport and the destination, while exportList builds a single
 * table sheet of its own and always writes XLSX. An error on the way returns before the
 * destination is called, so it is given only complete files. Changes to the logo are made on a
 * copy of the school's data.
 */
#include "printing/export_job.h"

#include "core/export/builders.h"
#include "core/model/import_rows.h"
#include "core/util/base64.h"
#include "core/util/image_kind.h"
#include "core/util/text.h"
#include "files/image_export.h"
#include "render/logo.h"
#include "render/pdf.h"
#include "render/xlsx.h"

namespace calvara {

namespace {

// The logo as the renderers place it: a PNG or JPEG as it is, a WebP as the PNG the platform
// makes of it. Why it cannot be printed, or nothing when it can.
std::string printableLogo(SchoolInfo& school, const ImageToPng& imageToPng) {
  if (!school.logo) return {};
  const std::string_view url = *school.logo;
  const size_t comma = url.find(',');
  // A logo without a comma is no data URL. The empty error only skips the WebP step; decodeLogo
  // below gives the reason.
  const Result<std::string> bytes = comma == std::string_view::npos
                                        ? Result<std::string>(Error{})
                                        : decodeBase64(trimText(url.substr(comma + 1)));
  if (bytes && imageKind(*bytes) == ImageKind::kWebp) {
    // An ImageToPng without a function tests false, which gives the message instead of a call that
    // would throw.
    const Result<std::string> png =
        imageToPng ? imageToPng(*bytes) : Error{"esta cópia do Calvara não lê imagens WebP."};
    if (!png) return "O logótipo não pode ser impresso: " + png.error();
    // Stored in the caller's copy, so that both the check below and the renderer get the PNG.
    school.logo = "data:image/png;base64," + encodeBase64(*png);
  }
  // A trial run: the pixels are dropped and only the error counts.
  const Result<LogoImage> decoded = decodeLogo(*school.logo);
  return decoded ? std::string() : decoded.error();
}

}  // namespace

Result<ExportedFile> renderExport(const SchoolDocument& doc, const ExportChoice& choice,
                                  const ImageToPng& imageToPng) {
  if (!doc.timetable && exportKindInfo(choice.selection.kind).needsTimetable) {
    return Error{
        "A escola ainda não tem horário gerado: só a distribuição de serviço pode ser "
        "exportada."};
  }
  const SheetBatch batch =
      buildDocumentBatch(doc, choice.selection, choice.options, choice.changedSince);
  if (batch.sheets.empty()) {
    // Only picks the message: an empty batch may mean that nothing changed, not that nothing
    // matched.
    const bool changedOnly = hasChangedSheets(choice.selection.kind) &&
                             (choice.changedSince || choice.selection.changedOnly);
    return Error{changedOnly ? "Nenhuma folha desta escolha mudou: não há folhas para exportar."
                             : "Nada corresponde à escolha: não há folhas para exportar."};
  }
  SchoolInfo school = doc.school;
  ExportedFile file{.format = choice.format, .sheets = batch.sheets.size()};
  // Must run before the rendering, since it may replace the logo in `school`. A reason in
  // logoLeftOut removes the logo, and the export goes on.
  file.logoLeftOut = printableLogo(school, imageToPng);
  if (!file.logoLeftOut.empty()) school.logo.reset();
  const bool pdf = choice.format == ExportFormat::kPdf;
  Result<std::string> bytes = pdf ? makePdf(school, batch.sheets, choice.options, todayText())
                                  : makeXlsx(school, batch.sheets, choice.options);
  if (!bytes) {
    return Error{"Não foi possível gerar o " + std::string(pdf ? "PDF" : "ficheiro Excel") + ": " +
                 bytes.error()};
  }
  file.bytes = std::move(*bytes);
  return file;
}

ExportDestination saveTo(std::filesystem::path path) {
  // The path is moved into the function, which may therefore be called after saveTo has returned.
  return [path = std::move(path)](const ExportedFile& file) -> Result<std::string> {
    if (Status saved = saveExport(path, file.bytes); !saved) return Error{saved.error()};
    return path.string();
  };
}

Result<std::string> exportList(const SchoolDocument& doc, ImportKind kind,
                               const ExportDestination& destination) {
  // In the order of ImportKind, whose value is the index into it; a new kind needs its title here
  // at the same position.
  static constexpr std::string_view kTitles[] = {"Professores", "Turmas", "Disciplinas",
                                                 "Atribuições"};
  const std::vector<std::vector<std::string>> list = importList(doc, kind);
  ExportSheet sheet;
  sheet.kind = SheetKind::kTable;
  sheet.name = sheet.title = std::string(kTitles[static_cast<size_t>(kind)]);
  sheet.orientation = Orientation::kPortrait;
  // Row 0 of the list holds the headings and becomes the columns, so importList must return at
  // least that row. The data starts at row 1.
  for (const std::string& heading : list[0]) sheet.columns.push_back({heading, 16, Align::kLeft});
  for (size_t r = 1; r < list.size(); ++r) {
    TableRow& row = sheet.rows.emplace_back();
    row.cells.assign(list[r].begin(), list[r].end());
  }
  SchoolInfo school = doc.school;
  school.logo.reset();  // a list to edit and bring back, not a sheet to print
  Result<std::string> bytes = makeXlsx(school, {sheet}, PrintOptions{});
  if (!bytes) return Error{"Não foi possível gerar o ficheiro Excel: " + bytes.error()};
  return destination({.bytes = std::move(*bytes), .format = ExportFormat::kXlsx, .sheets = 1});
}

Result<std::string> runExport(const SchoolDocument& doc, const ExportChoice& choice,
                              const ImageToPng& imageToPng, const ExportDestination& destination) {
  Result<ExportedFile> file = renderExport(doc, choice, imageToPng);
  if (!file) return Error{file.error()};
  return destination(*file);
}

}  // namespace calvara
