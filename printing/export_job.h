// The one export job of Calvara, the window's and calvara-cli export's alike: the sheets of a
// choice built from the school as the printing page builds them, rendered as PDF or XLSX, and
// the file handed to where it goes (a path through the safe write, the window's preview, …).
// The file's bytes stay in native code from the renderer to their destination.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/export/sheet.h"
#include "core/model/document.h"
#include "core/table_import/column_guess.h"
#include "core/util/enum_text.h"
#include "core/util/result.h"

namespace calvara {

enum class ExportFormat { kPdf, kXlsx };
inline constexpr EnumText<ExportFormat> kExportFormatTexts[] = {{ExportFormat::kPdf, "pdf"},
                                                                {ExportFormat::kXlsx, "xlsx"}};

struct ExportChoice {
  ExportSelection selection;
  PrintOptions options;
  ExportFormat format = ExportFormat::kPdf;
  // A school with a timetable: only the sheets that differ from its own (buildDocumentBatch).
  const SchoolDocument* changedSince = nullptr;
};

struct ExportedFile {
  std::string bytes;
  ExportFormat format = ExportFormat::kPdf;
  std::size_t sheets = 0;
  // Why the school's logo is not on the sheets; empty when it is, or when there is none.
  std::string logoLeftOut;
};

// The PNG of an image the renderers cannot place as it is (a WebP logo), made by the platform;
// empty where the platform has none (such a logo is then left out).
using ImageToPng = std::function<Result<std::string>(std::string_view bytes)>;

// The file of the choice. Refused, with the reason: a kind that needs a timetable while the
// school has none, a choice nothing matches, or the renderer's failure. A logo that cannot be
// printed leaves the sheets without it (said in `logoLeftOut`): the sheets matter more.
Result<ExportedFile> renderExport(const SchoolDocument& doc, const ExportChoice& choice,
                                  const ImageToPng& imageToPng);

// Where a file goes: it delivers the file and answers what its caller is told (the path written,
// the preview's address).
using ExportDestination = std::function<Result<std::string>(const ExportedFile&)>;

// The file written to `path` (a .pdf or .xlsx name) through the safe write, its size checked
// before it replaces what was there; answers the path.
ExportDestination saveTo(std::filesystem::path path);

// The school's list of one kind ("Exportar lista" of the data pages) as a workbook of one sheet
// under the pages' headings, which "Importar…" reads back; then the destination.
Result<std::string> exportList(const SchoolDocument& doc, ImportKind kind,
                               const ExportDestination& destination);

// renderExport, then the destination.
Result<std::string> runExport(const SchoolDocument& doc, const ExportChoice& choice,
                              const ImageToPng& imageToPng, const ExportDestination& destination);

}  // namespace calvara
