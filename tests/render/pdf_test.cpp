// The PDF as poppler reads it: pages, sizes, texts, fonts and page breaks.
#include "render/pdf.h"

#include <algorithm>

#include "core/export/builders.h"
#include "render_fixture.h"

namespace calvara {
namespace {

using testing::run;

std::vector<ExportSheet> sheetsOf(const SchoolDocument& doc, const ExportSelection& selection,
                                  const PrintOptions& options = {}) {
  return buildDocumentBatch(doc, selection, options).sheets;
}

class PdfTest : public testing::RenderTest {
 protected:
  std::string render(const SchoolInfo& school, const std::vector<ExportSheet>& sheets,
                     const PrintOptions& options = {}) {
    auto bytes = makePdf(school, sheets, options, "01/02/2025");
    EXPECT_TRUE(bytes) << bytes.error();
    return save("out.pdf", bytes ? *bytes : "");
  }
};

TEST_F(PdfTest, SheetsKeepTheirPaperHeaderBodyAndFooter) {
  const SchoolDocument doc = testing::exportSchool({"m1 0 0 2", "b1 1 1 1", "b2 1 1 1"});
  std::vector<ExportSheet> sheets =
      sheetsOf(doc, {.kind = ExportKind::kTurmas, .classIds = {"k1"}});
  for (ExportKind k : {ExportKind::kDistribuicao, ExportKind::kGeral}) {
    sheets.push_back(sheetsOf(doc, {.kind = k}).at(0));
  }
  const std::string pdf = render(doc.school, sheets);

  std::string info = run("pdfinfo -f 1 -l 3 " + pdf);
  info.erase(
      std::unique(info.begin(), info.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
      info.end());
  EXPECT_NE(info.find("Pages: 3"), std::string::npos) << info;
  EXPECT_NE(info.find("Title: Horários — Escola Secundária de Boane"), std::string::npos);
  EXPECT_NE(info.find("Author: Escola Secundária de Boane"), std::string::npos);
  EXPECT_NE(info.find("Creator: Calvara"), std::string::npos);
  EXPECT_NE(info.find("Page 1 size: 841.89 x 595.276 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Page 2 size: 595.276 x 841.89 pts (A4)"), std::string::npos);
  EXPECT_NE(info.find("Page 3 size: 1190.55 x 841.89 pts (A3)"), std::string::npos);

  const std::string first = run("pdftotext -f 1 -l 1 -layout " + pdf + " -");
  for (const char* text :
       {"ESCOLA SECUNDÁRIA DE BOANE", "Horário da turma 7.ª A", "Ano lectivo", "2025",
        "Manhã · Sala: Sala 10 · Director(a) de turma: Ana Macuácua", "Segunda-feira",
        "07:00–07:45", "INTERVALO 08:35–08:55", "Laboratório", "O Director Pedagógico",
        "Escola Secundária de Boane — Boane · Gerado em 01/02/2025 · Calvara", "Página 1 de 3"}) {
    EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
  }
  const std::string second = run("pdftotext -f 2 -l 2 -layout " + pdf + " -");
  EXPECT_NE(second.find("Distribuição de serviço docente"), std::string::npos);
  EXPECT_NE(second.find("Total da escola"), std::string::npos);
  EXPECT_NE(second.find("Página 2 de 3"), std::string::npos);
  const std::string third = run("pdftotext -f 3 -l 3 -layout " + pdf + " -");
  EXPECT_NE(third.find("Legenda: Bio = Biologia; MAT = Matemática."), std::string::npos) << third;

  const std::string fonts = run("pdffonts " + pdf);
  for (const char* face : {"Helvetica ", "Helvetica-Bold "}) {
    EXPECT_NE(fonts.find(face), std::string::npos) << fonts;
  }
  for (const char* other : {"Times", "Courier", "yes"}) {
    EXPECT_EQ(fonts.find(other), std::string::npos) << fonts;  // standard faces, not embedded
  }
}

TEST_F(PdfTest, ALongTableGoesOnToFurtherPagesWithItsHeadingRepeated) {
  nlohmann::ordered_json j = testing::exportSchoolJson();
  for (int i = 0; i < 70; ++i) {
    const std::string id = "x" + std::to_string(i);
    j["teachers"].push_back(
        testing::teacherJson(id, "X" + std::to_string(i), "Professor " + std::to_string(100 + i)));
    j["lessons"].push_back({{"id", "l" + id},
                            {"classId", "k1"},
                            {"subjectId", "por"},
                            {"teacherId", id},
                            {"hoursOverride", 1},
                            {"manual", false}});
  }
  const SchoolDocument doc = readDocument(testing::fileText(j)).value();
  const std::string pdf = render(doc.school, sheetsOf(doc, {.kind = ExportKind::kDistribuicao}));
  const std::string info = run("pdfinfo " + pdf);
  ASSERT_EQ(info.find("Pages:           1\n"), std::string::npos) << info;
  const std::string second = run("pdftotext -f 2 -l 2 -layout " + pdf + " -");
  EXPECT_NE(second.find("Professor(a)"), std::string::npos) << second;  // the heading again
  EXPECT_NE(second.find("Disciplina"), std::string::npos) << second;
  EXPECT_EQ(second.find("ESCOLA SECUNDÁRIA"), std::string::npos);  // the header is not repeated
  EXPECT_NE(second.find("Página 2 de"), std::string::npos);
}

TEST_F(PdfTest, ShiftsThatDoNotFitTogetherGoOnPagesOfTheirOwn) {
  nlohmann::ordered_json j = testing::exportSchoolJson();
  for (auto& shift : j["shifts"]) shift["periods"] = 11;
  j["timetable"]["placements"] = testing::placementsJson({"b1 0 0 1", "b3 0 0 1"});
  SchoolDocument doc = readDocument(testing::fileText(j)).value();
  doc.school.logo = testing::kLogo;
  const auto sheets = sheetsOf(doc, {.kind = ExportKind::kProfessores});  // Bento, both shifts
  ASSERT_EQ(sheets.size(), 1u);
  ASSERT_EQ(sheets[0].grids.size(), 2u);
  const std::string pdf = render(doc.school, sheets);
  EXPECT_NE(run("pdfinfo " + pdf).find("Pages:           2"), std::string::npos);
  const std::string second = run("pdftotext -f 2 -l 2 -layout " + pdf + " -");
  EXPECT_NE(second.find("Tarde"), std::string::npos) << second;
  EXPECT_NE(second.find("11.º"), std::string::npos);
  EXPECT_EQ(second.find("Manhã"), std::string::npos);
  EXPECT_NE(second.find("Página 2 de 2"), std::string::npos);
  // The logo is drawn once, in the header of the first page.
  const std::string images = run("pdfimages -list " + pdf);
  EXPECT_NE(images.find("     4     2  rgb"), std::string::npos) << images;
}

TEST_F(PdfTest, NoLocalityAndBlankSignaturesLeaveTheirPartsOut) {
  SchoolDocument doc = testing::exportSchool({"m1 0 0 1"});
  doc.school.locality = "";
  doc.school.signatures = {" ", "O Director"};
  doc.school.primaryColor = "#abc";
  const auto sheets =
      sheetsOf(doc, {.kind = ExportKind::kSubstituicoes, .teacherId = "t1", .day = 0});
  EXPECT_NE(run("pdftotext " + render(doc.school, sheets) + " -").find("O Director"),
            std::string::npos);
  const std::string pdf = render(doc.school, sheets, {.signatures = false});
  const std::string text = run("pdftotext -layout " + pdf + " -");
  EXPECT_NE(text.find("Escola Secundária de Boane · Gerado em 01/02/2025"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("O Director"), std::string::npos);
  EXPECT_NE(run("pdfinfo " + pdf).find("Title:           Folha de substituições"),
            std::string::npos);
}

}  // namespace
}  // namespace calvara
