/*
 * Picks the reader for an imported file by its leading bytes, once its size is within the limit.
 * OLE2 is refused with advice, a ZIP goes to the XLSX or ODS reader by the entry it holds, and
 * everything else is read as CSV.
 */
#include "import/spreadsheet.h"

#include "import/names.h"
#include "import/readers.h"

namespace calvara {

Result<Workbook> readSpreadsheet(std::string_view bytes, std::string_view fileName,
                                 const ImportLimits& limits) {
  if (bytes.size() > limits.fileBytes) {
    return Error{"O ficheiro é grande demais para importar (mais de " +
                 std::to_string(limits.fileBytes >> 20) + " MB)."};
  }
  // Excel 97–2003 files, and password-protected XLSX files, are OLE2 compound files.
  if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
    return Error{
        "Este ficheiro é uma folha do Excel 97–2003 (.xls) ou uma folha protegida por "
        "palavra-passe: grave-a como .xlsx ou .ods, sem palavra-passe, e importe-a de novo."};
  }
  // The second signature is that of a ZIP without entries, which ends in the kNotSpreadsheet
  // refusal instead of being read as CSV.
  if (bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06")) {
    Result<ZipArchive> zip = ZipArchive::open(bytes, limits.unpackedBytes);
    if (!zip) return Error{zip.error()};
    ZipArchive archive = std::move(zip).value();
    if (archive.has("xl/workbook.xml")) return readXlsx(archive, limits);
    if (archive.has("content.xml")) return readOds(archive, limits);
    return Error{std::string(kNotSpreadsheet)};
  }
  return readCsv(bytes, fileStem(fileName), limits);
}

}  // namespace calvara
