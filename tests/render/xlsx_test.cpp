// The workbook as a spreadsheet reader sees it: worksheets, merges, live sums, print setup and
// text that stays text.
#include "render/xlsx.h"

#include "core/export/builders.h"
#include "render/colors.h"
#include "render_fixture.h"

namespace calvara {
namespace {

using nlohmann::json;

class XlsxTest : public testing::RenderTest {
 protected:
  json render(const SchoolInfo& school, const std::vector<ExportSheet>& sheets,
              const PrintOptions& options = {}) {
    auto bytes = makeXlsx(school, sheets, options);
    EXPECT_TRUE(bytes) << bytes.error();
    return readXlsx(save("out.xlsx", bytes ? *bytes : ""));
  }
};

// The value of a SUM over single cells, from the workbook's own values.
double sumOf(const json& sheet, const std::string& formula) {
  EXPECT_TRUE(formula.starts_with("=SUM(")) << formula;
  double total = 0;
  std::string list = formula.substr(5, formula.size() - 6);
  size_t start = 0;
  while (start < list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const json& cell = sheet["cells"].at(list.substr(start, comma - start));
    total += cell["type"] == "f" ? sumOf(sheet, cell["value"]) : cell["value"].get<double>();
    start = comma + 1;
  }
  return total;
}

TEST_F(XlsxTest, DistributionHasTitleRowsLiveSumsAndItsPrintSetup) {
  SchoolDocument doc = testing::exportSchool();
  doc.school.logo = testing::kLogo;
  const auto batch = buildBatch(doc, {}, {.kind = ExportKind::kDistribuicao}, {});
  const json book = render(doc.school, batch.sheets);
  EXPECT_EQ(book["title"], "Horários — Escola Secundária de Boane");
  EXPECT_EQ(book["creator"], "Calvara");
  const json& ws = book["sheets"][0];
  EXPECT_EQ(ws["name"], "Distribuição de serviço");
  for (const char* range : {"A1:E1", "A2:E2", "A3:E3"}) {
    EXPECT_NE(std::find(ws["merged"].begin(), ws["merged"].end(), range), ws["merged"].end());
  }
  EXPECT_EQ(ws["cells"]["A1"]["value"], "ESCOLA SECUNDÁRIA DE BOANE");
  EXPECT_EQ(ws["cells"]["A3"]["value"], "4 professor(es) · 4 turma(s) · Ano lectivo 2025");
  EXPECT_EQ(ws["cells"]["E5"]["value"], "Tempos/sem.");
  EXPECT_EQ(ws["cells"]["E7"]["value"], "=SUM(E6)");  // Ana's subtotal
  EXPECT_EQ(ws["cells"]["E12"]["value"], "=SUM(E10,E11)");
  // Every subtotal and the school total sum to what the sheet built, live.
  const auto& rows = batch.sheets[0].rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].style == RowStyle::kNormal) continue;
    const json& cell = ws["cells"]["E" + std::to_string(6 + i)];
    ASSERT_EQ(cell["type"], "f") << i;
    EXPECT_EQ(sumOf(ws, cell["value"]), std::get<double>(rows[i].cells[4])) << i;
    EXPECT_EQ(cell["cached"], std::get<double>(rows[i].cells[4])) << i;
  }
  EXPECT_EQ(ws["cells"]["D18"]["value"], "Total da escola");
  EXPECT_EQ(ws["cells"]["E18"]["value"], "=SUM(E7,E9,E12,E15,E17)");
  EXPECT_EQ(ws["paper"], 9);
  EXPECT_EQ(ws["orientation"], "portrait");
  EXPECT_EQ(ws["fitToPage"], true);
  EXPECT_TRUE(ws["fitToWidth"].is_null() || ws["fitToWidth"] == 1);  // 1 is the default
  EXPECT_EQ(ws["fitToHeight"], 0);
  EXPECT_EQ(ws["printTitleRows"], "$5:$5");
  EXPECT_EQ(ws["gridlines"], false);
  EXPECT_EQ(book["media"], json::parse(R"(["xl/media/image1.png"])"));
  EXPECT_EQ(ws["tab"], "FF3D1C06");
  EXPECT_EQ(ws["footerRight"], "Página &P de &N");
  // One empty row, then two skipped rows before the signature lines.
  EXPECT_EQ(ws["cells"]["A22"]["value"], "______________________________");
  EXPECT_EQ(ws["cells"]["A23"]["value"], "O Director Pedagógico");
}

TEST_F(XlsxTest, SchoolTextIsNeverAFormulaAndItsAmpersandsAreDoubledInTheFooter) {
  SchoolDocument doc = testing::exportSchool({"m1 0 0 2"});
  doc.school.name = "=1+1 & Filhos";
  doc.classes.edit()[0].name = "=HYPERLINK(\"x\")";
  const auto sheets =
      buildDocumentBatch(doc, {.kind = ExportKind::kTurmas, .classIds = {"k1"}}, {}).sheets;
  const json ws = render(doc.school, sheets)["sheets"][0];
  EXPECT_EQ(ws["cells"]["A1"]["value"], "=1+1 & FILHOS");
  EXPECT_EQ(ws["cells"]["A1"]["type"], "s");
  EXPECT_EQ(ws["cells"]["A2"]["value"], "Horário da turma =HYPERLINK(\"x\")");
  EXPECT_EQ(ws["name"], "=HYPERLINK(\"x\")");
  // "&&" is how a footer code prints one "&".
  EXPECT_EQ(ws["footer"], "=1+1 && Filhos · Calvara · Equipa Calvara · calvara.app");
  // The double is one cell merged over two rows; the grid fits one page.
  EXPECT_NE(std::find(ws["merged"].begin(), ws["merged"].end(), "B6:B7"), ws["merged"].end());
  EXPECT_TRUE(ws["fitToHeight"].is_null() || ws["fitToHeight"] == 1);  // 1 is the default
  EXPECT_EQ(ws["orientation"], "landscape");
  EXPECT_EQ(ws["cells"]["B6"]["value"], "Matemática\nAna Macuácua");
}

// Excel takes footers of at most 255 characters: a long school name is cut there, the page
// numbers stay, and a cut never leaves a lone "&" to swallow what follows.
TEST_F(XlsxTest, ALongSchoolNameIsShortenedInTheFooterAndThePageNumbersStay) {
  SchoolDocument doc = testing::exportSchool();
  const auto sheets = buildDocumentBatch(doc, {.kind = ExportKind::kDistribuicao}, {}).sheets;
  const std::string credit = " · Calvara · Equipa Calvara · calvara.app";
  for (const std::string& name : {std::string(189, 'E') + "&Filhos", std::string(250, 'E')}) {
    doc.school.name = name;
    const json ws = render(doc.school, sheets)["sheets"][0];
    EXPECT_EQ(ws["footerRight"], "Página &P de &N");
    const std::string left = ws["footer"];
    EXPECT_TRUE(left.starts_with(name.substr(0, 180))) << left;
    EXPECT_TRUE(left.ends_with("…" + credit)) << left;
    EXPECT_EQ(left.find("&…"), std::string::npos) << left;
  }
}

TEST_F(XlsxTest, DoublesAcrossTheBigBreakStayUnmergedAndBoardsMergeAcross) {
  const SchoolDocument doc = testing::exportSchool({"m1 0 1 2", "b1 1 0 2"});
  const auto grid = buildDocumentBatch(doc, {.kind = ExportKind::kTurmas, .classIds = {"k1"}}, {});
  const json ws = render(doc.school, grid.sheets)["sheets"][0];
  // Period 2 carries the band in row 8: the double from row 7 stays one row high.
  EXPECT_EQ(ws["cells"]["A8"]["value"], "INTERVALO 08:35–08:55");
  for (const json& range : ws["merged"]) EXPECT_NE(range, "B7:B9") << range;
  EXPECT_NE(std::find(ws["merged"].begin(), ws["merged"].end(), "C6:C7"), ws["merged"].end());

  const auto board = buildDocumentBatch(doc, {.kind = ExportKind::kGeral}, {});
  const json b = render(doc.school, board.sheets)["sheets"][0];
  EXPECT_EQ(b["paper"], 8);
  EXPECT_EQ(b["printTitleRows"], "$6:$7");
  EXPECT_EQ(b["cells"]["A6"]["value"], "Turma");
  EXPECT_NE(std::find(b["merged"].begin(), b["merged"].end(), "C8:D8"),
            b["merged"].end());  // 7.ª A
}

TEST(WorksheetNamesTest, RepeatedNamesGetANumberWithinThirtyOneCharacters) {
  const auto sheet = [](std::string name) { return ExportSheet{.name = std::move(name)}; };
  const std::string longName = "Horário da disciplina- Matemáti";  // 31 characters
  EXPECT_EQ(worksheetNames(
                {sheet("7.ª A"), sheet("7.ª A"), sheet("7.ª a"), sheet(longName), sheet(longName)}),
            (std::vector<std::string>{"7.ª A", "7.ª A (2)", "7.ª a (3)", longName,
                                      "Horário da disciplina- Mate (2)"}));
}

TEST(ColorsTest, ParsingExpandingAndFallingBack) {
  EXPECT_EQ(formatColor(*parseColor("#abc")), "#aabbcc");
  EXPECT_EQ(formatColor(*parseColor(" 4A2511 ")), "#4a2511");
  EXPECT_FALSE(parseColor("#abcd"));
  EXPECT_FALSE(parseColor("#ggg"));
  EXPECT_EQ(formatColor(colorOr("azul", kDefaultPrimary)), "#4a2511");
  EXPECT_EQ(formatColor(lighten(*parseColor("#4a2511"), 0.88)), "#e9e5e2");
  EXPECT_EQ(formatColor(lighten(*parseColor("#4a2511"), 0.85)), "#e4dedb");
  EXPECT_EQ(formatColor(lighten(*parseColor("#444444"), 0.88)), "#e9e9e9");
  EXPECT_EQ(formatColor(workbookPrimary("#abc")), "#4a2511");  // three digits do not count here
  EXPECT_EQ(formatColor(workbookPrimary("#1F6F8B")), "#1f6f8b");
}

}  // namespace
}  // namespace calvara
