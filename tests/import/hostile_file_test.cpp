// Hostile or broken spreadsheets are refused with one message, never read in part, and never
// take more than the limits allow.
#include <gtest/gtest.h>

#include "import/spreadsheet.h"
#include "zip_writer.h"

namespace calvara {
namespace {

const std::string kWorkbook =
    "<workbook><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const std::string kRels =
    "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
    "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "</Relationships>";

std::string xlsxWith(const std::string& sheetXml, const std::string& sharedStrings = "") {
  std::vector<std::pair<std::string, std::string>> entries = {
      {"xl/workbook.xml", kWorkbook},
      {"xl/_rels/workbook.xml.rels", kRels},
      {"xl/worksheets/sheet1.xml", sheetXml}};
  if (!sharedStrings.empty()) entries.push_back({"xl/sharedStrings.xml", sharedStrings});
  return testing::zipOf(entries);
}

TEST(HostileFileTest, IsRefusedWithItsReason) {
  ImportLimits small;
  small.unpackedBytes = 1 << 20;
  small.rows = 100;
  small.columns = 10;
  small.cells = 500;
  small.cellChars = 50;
  small.fileBytes = 4 << 20;

  std::string manyRows;
  for (int i = 0; i < 101; ++i) manyRows += "x\n";
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
      "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><sst><si><t>&b;</t></si></sst>";
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"a zip bomb: a part unpacking beyond the budget",
       testing::odsOf("<table:table table:name=\"T\"><table:table-row><table:table-cell>"
                      "<text:p>" +
                      std::string(2 << 20, 'a') +
                      "</text:p></table:table-cell>"
                      "</table:table-row></table:table>"),
       "A folha de cálculo descomprimida é grande demais para importar (mais de 1 MB)."},
      {"XML entities declared in a DOCTYPE",
       xlsxWith("<worksheet><sheetData/></worksheet>", laughs),
       "O ficheiro tem uma declaração DOCTYPE, que não é lida por segurança: grave-o de novo no "
       "programa que o criou."},
      {"a row repeated past the last row, with a value",
       testing::odsOf("<table:table table:name=\"T\"><table:table-row "
                      "table:number-rows-repeated=\"1000000\"><table:table-cell><text:p>x"
                      "</text:p></table:table-cell></table:table-row></table:table>"),
       "A folha \"T\" tem mais de 100 linhas: é grande demais para importar."},
      {"a cell beyond the last column",
       xlsxWith("<worksheet><sheetData><row r=\"1\"><c r=\"XFD1\" t=\"inlineStr\"><is><t>x</t>"
                "</is></c></row></sheetData></worksheet>"),
       "A folha \"A\" tem mais de 10 colunas: é grande demais para importar."},
      {"a merged range filling past the cells' limit",
       xlsxWith("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t>"
                "</is></c></row><row r=\"99\"><c r=\"J99\" t=\"inlineStr\"><is><t>y</t></is>"
                "</c></row></sheetData><mergeCells><mergeCell ref=\"A1:J99\"/></mergeCells>"
                "</worksheet>"),
       "A folha \"A\" é grande demais para importar (mais de 500 células)."},
      {"too many rows of CSV", manyRows,
       "A folha \"lista\" tem mais de 100 linhas: é grande demais para importar."},
      {"a cell too long", std::string(51, 'x'),
       "A célula A1 da folha \"lista\" tem mais de 50 caracteres."},
      {"a file too large", std::string((4 << 20) + 1, 'x'),
       "O ficheiro é grande demais para importar (mais de 4 MB)."},
      {"an Excel 97–2003 file", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + "resto",
       "Este ficheiro é uma folha do Excel 97–2003 (.xls) ou uma folha protegida por "
       "palavra-passe: grave-a como .xlsx ou .ods, sem palavra-passe, e importe-a de novo."},
      {"a damaged archive", "PK\x03\x04 nada mais",
       "O ficheiro está danificado ou não é uma folha de cálculo (XLSX, ODS ou CSV)."},
      {"an archive that is not a spreadsheet", testing::zipOf({{"a.txt", "x"}}),
       "O ficheiro está danificado ou não é uma folha de cálculo (XLSX, ODS ou CSV)."},
      {"a sheet that is not XML", xlsxWith("<worksheet><sheetData>"),
       "O ficheiro está danificado ou não é uma folha de cálculo (XLSX, ODS ou CSV)."},
      {"a shared string that does not exist",
       xlsxWith("<worksheet><sheetData><row><c t=\"s\"><v>7</v></c></row></sheetData>"
                "</worksheet>"),
       "O ficheiro está danificado ou não é uma folha de cálculo (XLSX, ODS ou CSV)."},
      {"binary bytes", std::string("abc\0def", 7),
       "O ficheiro não é texto nem uma folha de cálculo (XLSX, ODS ou CSV)."},
  };
  for (const auto& c : cases) {
    Result<Workbook> read = readSpreadsheet(c.bytes, "lista.csv", small);
    ASSERT_FALSE(read) << c.name;
    EXPECT_EQ(read.error(), c.message) << c.name;
  }
}

TEST(HostileFileTest, TrailingEmptinessCostsNothing) {
  // Spreadsheet programs write styled empty rows and columns to the sheet's very end.
  const std::string ods = testing::odsOf(
      "<table:table table:name=\"T\"><table:table-row>"
      "<table:table-cell><text:p>Nome</text:p></table:table-cell>"
      "<table:table-cell table:number-columns-repeated=\"16383\"/></table:table-row>"
      "<table:table-row table:number-rows-repeated=\"1048575\">"
      "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"
      "</table:table>");
  Result<Workbook> read = readSpreadsheet(ods, "x.ods");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->sheets[0].rows, (std::vector<std::vector<Cell>>{{{Cell::Kind::kText, "Nome"}}}));
}

}  // namespace
}  // namespace calvara
