// Whatever a school types as a name gives valid files in time: control characters that XML
// forbids, names in any script, and names of thousands of characters.
#include <chrono>

#include "core/export/builders.h"
#include "render/pdf.h"
#include "render/xlsx.h"
#include "render_fixture.h"

namespace calvara {
namespace {

using testing::run;

class NamesTest : public testing::RenderTest {
 protected:
  // The class sheets, the teacher's own sheet and the distribution: the name in cells,
  // subtitles, table rows and the signature lines.
  std::vector<ExportSheet> sheetsWith(SchoolDocument& doc, const std::string& name) {
    doc.teachers.edit()[0].name = name;
    doc.school.signatures = {name};
    std::vector<ExportSheet> sheets =
        buildDocumentBatch(doc, {.kind = ExportKind::kTurmas}, {}).sheets;
    for (ExportKind kind : {ExportKind::kProfessores, ExportKind::kDistribuicao}) {
      for (ExportSheet& s :
           buildDocumentBatch(doc, {.kind = kind, .teacherIds = {"t1"}}, {}).sheets) {
        sheets.push_back(std::move(s));
      }
    }
    return sheets;
  }
};

TEST_F(NamesTest, EveryScriptPrintsAsItself) {
  SchoolDocument doc = testing::exportSchool({"m1 0 0 1"});
  const std::string name = "Ŋgwenya Čapek Ωμέγα Ελένη Пётр Іваненко";
  doc.school.name = "Σχολείο Ŋ";
  const auto pdf = makePdf(doc.school, sheetsWith(doc, name), {}, "01/02/2025");
  ASSERT_TRUE(pdf) << pdf.error();
  // Read back as a person copying it would; the reader complains of nothing.
  const std::string text = run("pdftotext -layout " + save("nomes.pdf", *pdf) + " -");
  EXPECT_NE(text.find(name), std::string::npos) << text;
  EXPECT_NE(text.find("ΣΧΟΛΕΊΟ Ŋ"), std::string::npos);  // the header's capitals
  EXPECT_EQ(text.find("Syntax"), std::string::npos) << text.substr(0, 400);
  EXPECT_EQ(text.find('?'), std::string::npos);
}

// Control characters become spaces in both files, which then open; a name of 2,000 or 10,000
// characters costs about what it costs to print so many characters, not their square or cube
// (then 10,000 took minutes): the bound against a 20-character name is generous on purpose.
TEST_F(NamesTest, AnyNameGivesValidFilesInTimeThatGrowsWithItsLength) {
  const struct {
    const char* label;
    std::string name;
    std::string printed;  // what both files show of it
  } cases[] = {
      {"20 characters", "Armando Tembe Cumbe", "Armando Tembe Cumbe"},
      {"control characters",
       "Armando\x01Tembe\x0b"
       "Cumbe\x1f",
       "Armando Tembe Cumbe"},
      {"2,000 characters", std::string(2000, 'A'), std::string(40, 'A')},
      {"10,000 characters", std::string(10000, 'B'), std::string(40, 'B')},
  };
  double baseline = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SchoolDocument doc = testing::exportSchool({"m1 0 0 1", "m2 1 1 1"});
    const std::vector<ExportSheet> sheets = sheetsWith(doc, c.name);
    const auto start = std::chrono::steady_clock::now();
    const auto pdf = makePdf(doc.school, sheets, {}, "01/02/2025");
    const auto xlsx = makeXlsx(doc.school, sheets, {});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(pdf) << pdf.error();
    ASSERT_TRUE(xlsx) << xlsx.error();
    if (baseline == 0) baseline = seconds;
    EXPECT_LT(seconds, 25 * baseline + 2) << "the 20-character name took " << baseline << " s";

    const std::string text = run("pdftotext " + save("nome.pdf", *pdf) + " -");
    EXPECT_NE(text.find(c.printed), std::string::npos);
    const nlohmann::json book = readXlsx(save("nome.xlsx", *xlsx));
    ASSERT_EQ(book["sheets"].size(), sheets.size());
    bool shown = false;
    for (const auto& sheet : book["sheets"]) {
      for (const auto& [at, cell] : sheet["cells"].items()) {
        shown = shown || (cell["value"].is_string() &&
                          cell["value"].get<std::string>().find(c.printed) != std::string::npos);
      }
    }
    EXPECT_TRUE(shown);
  }
}

}  // namespace
}  // namespace calvara
