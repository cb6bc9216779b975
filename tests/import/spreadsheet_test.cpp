// Spreadsheets of every kind read into the same grid: files made here by libxlsxwriter and by
// hand, and files saved by LibreOffice.
#include "import/spreadsheet.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "zip_writer.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;
using Kind = Cell::Kind;

Rows textsOf(const Sheet& sheet) {
  Rows rows;
  for (const auto& row : sheet.rows) {
    auto& texts = rows.emplace_back();
    for (const Cell& cell : row) texts.push_back(cell.text);
  }
  return rows;
}

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Workbook readOk(const std::string& bytes, const std::string& name = "lista.csv") {
  Result<Workbook> read = readSpreadsheet(bytes, name);
  EXPECT_TRUE(read) << read.error();
  return read ? *read : Workbook{};
}

// A workbook of libxlsxwriter's: shared strings (or inline ones in its constant-memory mode),
// numbers, a boolean, a date, a time, a merged heading, and a second sheet.
std::string xlsxMadeByLibxlsxwriter(bool inlineStrings) {
  const fs::path path =
      fs::temp_directory_path() / ("calvara-import-" + std::to_string(inlineStrings) + ".xlsx");
  lxw_workbook_options options = {};
  options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "dd/mm/yyyy");
  lxw_format* time = workbook_add_format(wb);
  format_set_num_format(time, "hh:mm");
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Professores");
  worksheet_merge_range(ws, 0, 0, 0, 2, "Dados do professor", nullptr);
  worksheet_write_string(ws, 0, 3, "Entrada", nullptr);
  worksheet_write_string(ws, 1, 0, "Código", nullptr);
  worksheet_write_string(ws, 1, 1, "Nome", nullptr);
  worksheet_write_string(ws, 1, 2, "Telefone", nullptr);
  worksheet_write_string(ws, 2, 0, "AB", nullptr);
  worksheet_write_string(ws, 2, 1, "Ana Bila & <Filhos>", nullptr);
  worksheet_write_number(ws, 2, 2, 841234567, nullptr);
  lxw_datetime day = {2024, 3, 1, 0, 0, 0};
  worksheet_write_datetime(ws, 2, 3, &day, date);
  worksheet_write_boolean(ws, 3, 0, 1, nullptr);
  worksheet_write_number(ws, 3, 1, 2.5, nullptr);
  lxw_datetime clock = {0, 0, 0, 7, 30, 0};
  worksheet_write_datetime(ws, 3, 2, &clock, time);
  lxw_worksheet* second = workbook_add_worksheet(wb, "Turmas 2025");
  worksheet_write_string(second, 0, 0, "7.ª A", nullptr);
  workbook_close(wb);
  std::string bytes = fileBytes(path);
  fs::remove(path);
  return bytes;
}

TEST(SpreadsheetTest, XlsxReadsEveryKindOfCellWithSharedOrInlineStrings) {
  for (bool inlineStrings : {false, true}) {
    const Workbook wb = readOk(xlsxMadeByLibxlsxwriter(inlineStrings), "professores.xlsx");
    ASSERT_EQ(wb.sheets.size(), 2u);
    const Sheet& s = wb.sheets[0];
    EXPECT_EQ(s.name, "Professores");
    EXPECT_EQ(textsOf(s),
              (Rows{{"Dados do professor", "Dados do professor", "Dados do professor", "Entrada"},
                    {"Código", "Nome", "Telefone"},
                    {"AB", "Ana Bila & <Filhos>", "841234567", "2024-03-01"},
                    {"VERDADEIRO", "2.5", "07:30"}}))
        << "inline strings: " << inlineStrings;
    EXPECT_EQ(s.rows[2][2].kind, Kind::kNumber);
    EXPECT_EQ(s.rows[2][3].kind, Kind::kDate);
    EXPECT_EQ(s.rows[3][0].kind, Kind::kBool);
    EXPECT_EQ(wb.sheets[1].name, "Turmas 2025");
    EXPECT_EQ(textsOf(wb.sheets[1]), (Rows{{"7.ª A"}}));
  }
}

TEST(SpreadsheetTest, FilesSavedByLibreOfficeRead) {
  // LibreOffice took the workbook's booleans in as the formulas =TRUE() and =FALSE(), which ODS
  // keeps as the numbers they give and XLSX as booleans.
  const struct {
    const char* name;
    const char *yes, *no;
  } files[] = {{"libreoffice.ods", "1", "0"}, {"libreoffice.xlsx", "VERDADEIRO", "FALSO"}};
  for (const auto& [name, yes, no] : files) {
    const Rows teachers = {{"Lista de professores", "Lista de professores", "Lista de professores",
                            "Lista de professores", "Lista de professores", "Lista de professores"},
                           {"Código", "Nome", "Telefone", "Entrada", "Activo", "Horas"},
                           {"AB", "Ana Bila", "841234567", "2024-02-01", yes, "22"},
                           {"CD", "Carlos Dias", "+258 84 000 0000", "2023-09-15", no, "18.5"}};
    const Workbook wb =
        readOk(fileBytes(fs::path(CALVARA_SOURCE_DIR) / "tests/fixtures/import" / name), name);
    ASSERT_EQ(wb.sheets.size(), 2u) << name;
    EXPECT_EQ(wb.sheets[0].name, "Professores");
    EXPECT_EQ(textsOf(wb.sheets[0]), teachers) << name;
    EXPECT_EQ(wb.sheets[1].name, "Turmas");
    EXPECT_EQ(textsOf(wb.sheets[1]), (Rows{{"Turma", "Classe", "Início"}, {"7.ª A", "7", "07:30"}}))
        << name;
  }
}

TEST(SpreadsheetTest, OdsRepeatsSpansParagraphsAndTypedValues) {
  const std::string ods = testing::odsOf(
      "<table:table table:name=\"Lista\">"
      "<table:table-header-rows><table:table-row>"
      "<table:table-cell "
      "table:number-columns-spanned=\"2\"><text:p>Nome</text:p></table:table-cell>"
      "<table:covered-table-cell/><table:table-cell><text:p>Dia</text:p></table:table-cell>"
      "</table:table-row></table:table-header-rows>"
      "<table:table-row table:number-rows-repeated=\"2\">"
      "<table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"float\" "
      "office:value=\"3\"><text:p>3,0</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-01T08:30:00\"/>"
      "</table:table-row>"
      "<table:table-row><table:table-cell "
      "table:number-columns-repeated=\"1000\"/></table:table-row>"
      "<table:table-row-group><table:table-row>"
      "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"false\"/>"
      "<table:table-cell office:value-type=\"time\" office:time-value=\"PT13H05M00S\"/>"
      "<table:table-cell><text:p>Ana<text:s text:c=\"2\"/><text:span>Bila</text:span></text:p>"
      "<text:p>2.ª linha</text:p><office:annotation><text:p>nota</text:p></office:annotation>"
      "</table:table-cell></table:table-row></table:table-row-group>"
      "<table:table-row table:number-rows-repeated=\"1048000\">"
      "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"
      "</table:table><table:table table:name=\"Vazia\"/>");
  const Workbook wb = readOk(ods, "x.ods");
  ASSERT_EQ(wb.sheets.size(), 2u);
  EXPECT_EQ(wb.sheets[0].name, "Lista");
  EXPECT_EQ(textsOf(wb.sheets[0]), (Rows{{"Nome", "Nome", "Dia"},
                                         {"3", "3", "2024-03-01 08:30"},
                                         {"3", "3", "2024-03-01 08:30"},
                                         {},
                                         {"FALSO", "13:05", "Ana  Bila\n2.ª linha"}}));
  EXPECT_EQ(wb.sheets[1].rows.size(), 0u);
}

TEST(SpreadsheetTest, CsvDialectsAreDetected) {
  const struct {
    const char* name;
    std::string bytes;
    Rows expected;
  } cases[] = {
      {"semicolon, as Excel writes it in Portuguese",
       "Código;Nome\r\nAB;Ana, Bila\r\n",
       {{"Código", "Nome"}, {"AB", "Ana, Bila"}}},
      {"comma, quoted fields with commas, quotes and a line break",
       "Nome,Nota\n\"Bila, Ana\",\"diz \"\"olá\"\"\"\n\"duas\nlinhas\",x\n",
       {{"Nome", "Nota"}, {"Bila, Ana", "diz \"olá\""}, {"duas\nlinhas", "x"}}},
      {"tab", "Nome\tTelefone\nAna\t84\n", {{"Nome", "Telefone"}, {"Ana", "84"}}},
      {"UTF-8 with its mark",
       "\xEF\xBB\xBFSecção;Turno\n10.ª B;Tarde\n",
       {{"Secção", "Turno"}, {"10.ª B", "Tarde"}}},
      {"Windows-1252",
       "Nome;Sec\xE7\xE3o\nJo\xE3o;A \x96 B\n",
       {{"Nome", "Secção"}, {"João", "A – B"}}},
      {"UTF-16 with its mark, as Excel's Unicode text",
       std::string("\xFF\xFEN\0o\0m\0e\0\t\0X\0\n\0\xE7\0\t\0y\0", 22),
       {{"Nome", "X"}, {"ç", "y"}}},
      {"empty fields and rows; trailing empties dropped",
       "a;;c\n\n;b;\n;;\n",
       {{"a", "", "c"}, {}, {"", "b"}}},
      {"one column", "Nome\nAna\n", {{"Nome"}, {"Ana"}}},
  };
  for (const auto& c : cases) {
    const Workbook wb = readOk(c.bytes, "pasta/professores.csv");
    ASSERT_EQ(wb.sheets.size(), 1u) << c.name;
    EXPECT_EQ(wb.sheets[0].name, "professores") << c.name;
    EXPECT_EQ(textsOf(wb.sheets[0]), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace calvara
