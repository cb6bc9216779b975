// The PDF as poppler reads it: pages, sizes, texts, fonts and page breaks.
#include "render/pdf.h"

#include <algorithm>
#include <sstream>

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

  // Every face the pages use is carried in the file, as a subset with its Unicode map, so the
  // page prints the same on a machine that has no such font.
  std::istringstream fonts(run("pdffonts " + pdf));
  std::string line;
  std::vector<std::string> faces;
  for (int n = 0; std::getline(fonts, line); ++n) {
    if (n < 2) continue;  // the heading and its rule
    std::istringstream words(line);
    std::string name, type, encoding, embedded, subset, unicode;
    words >> name >> type;
    if (type == "CID") words >> type;  // "CID TrueType"
    words >> encoding >> embedded >> subset >> unicode;
    faces.push_back(name.substr(name.find('+') + 1));
    EXPECT_EQ(embedded + subset + unicode, "yesyesyes") << line;
  }
  std::sort(faces.begin(), faces.end());
  EXPECT_EQ(faces, (std::vector<std::string>{"LiberationSans", "LiberationSans-Bold,Bold"}))
      << run("pdffonts " + pdf);
}

// The words of the file in reading order with the tops and bottoms of their boxes.
struct Word {
  std::string text;
  double yMin, yMax;
};
std::vector<Word> wordsOf(const std::string& pdf) {
  std::istringstream boxes(run("pdftotext -bbox " + pdf + " -"));
  std::vector<Word> words;
  for (std::string line; std::getline(boxes, line);) {
    if (line.find("<word ") == std::string::npos) continue;
    auto attribute = [&](const std::string& name) {
      return std::stod(line.substr(line.find(name + "=\"") + name.size() + 2));
    };
    const size_t text = line.find('>') + 1;
    words.push_back(
        {line.substr(text, line.find("</word>") - text), attribute("yMin"), attribute("yMax")});
  }
  return words;
}

// The size of the text of each occurrence of a word: the faces' line box, which poppler gives as
// the word's, is 1.117 of their size (0.905 above the baseline, 0.212 below).
std::vector<double> sizesOf(const std::string& pdf, std::string_view word) {
  std::vector<double> sizes;
  for (const Word& w : wordsOf(pdf)) {
    if (w.text == word) sizes.push_back((w.yMax - w.yMin) / 1.117);
  }
  return sizes;
}

// Each grid takes the largest size at which its page holds it, rows of the base height filling
// the page to the point; shifts go on pages of their own only when they do not fit together.
TEST_F(PdfTest, GridsTakeTheLargestSizeThatFitsTheirPage) {
  nlohmann::ordered_json school = testing::exportSchoolJson();
  for (auto& shift : school["shifts"]) shift["periods"] = 7;  // as in most of the country
  for (int i = 0; i < 40; ++i) {
    const std::string id = "x" + std::to_string(i);
    school["teachers"].push_back(testing::teacherJson(id, "X" + std::to_string(i), "Prof " + id));
    school["lessons"].push_back({{"id", "l" + id},
                                 {"classId", "k1"},
                                 {"subjectId", "por"},
                                 {"teacherId", id},
                                 {"hoursOverride", 1},
                                 {"manual", false}});
  }
  // Bento teaches every period of both shifts: his shifts fit together at no size.
  std::vector<std::string> everyPeriod;
  for (int day : {0, 1, 3, 4}) {
    for (int k = 0; k < 7; ++k) {
      everyPeriod.push_back((day == 4 && k > 4 ? "b2 " : "b1 ") + std::to_string(day) + " " +
                            std::to_string(k) + " 1");
      everyPeriod.push_back("b3 " + std::to_string(day) + " " + std::to_string(k) + " 1");
    }
  }
  std::vector<std::string> fortyTeachers;
  for (int i = 0; i < 40; ++i) fortyTeachers.push_back("lx" + std::to_string(i) + " 0 0 1");
  const std::vector<std::string> fullMaths = {"m1 0 0 1", "m1 1 2 1", "m1 3 4 1", "m1 4 6 1",
                                              "m2 0 1 1", "m2 1 3 1", "m2 3 5 1", "m2 4 0 1"};
  const struct {
    const char* label;
    ExportSelection selection;
    std::vector<std::string> blocks;
    std::string word;  // printed only in the grid's cells
    double size;       // of the word: the grid's size, or 0.88 of it on a cell's later lines
    int pages;
  } cases[] = {
      {"class, one shift",
       {.kind = ExportKind::kTurmas, .classIds = {"k1"}},
       fullMaths,
       "Matemática",
       9.5,
       1},
      {"teacher, one shift",
       {.kind = ExportKind::kProfessores, .teacherIds = {"t1"}},
       fullMaths,
       "Matemática",
       0.88 * 9.5,
       1},
      {"room of both shifts",
       {.kind = ExportKind::kSalas, .roomIds = {"lab"}},
       {"b1 0 0 1", "b3 1 0 1"},
       "Bio",
       9.5,
       1},
      {"teacher of every period of both shifts",
       {.kind = ExportKind::kProfessores, .teacherIds = {"t2"}},
       everyPeriod,
       "Biologia",
       0.88 * 9.5,
       2},
      {"forty teachers",
       {.kind = ExportKind::kProfessores},
       fortyTeachers,
       "Português",
       0.88 * 9.5,
       40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    school["timetable"]["placements"] = testing::placementsJson(c.blocks);
    const SchoolDocument doc = readDocument(testing::fileText(school)).value();
    const std::string pdf = render(doc.school, sheetsOf(doc, c.selection));
    const std::string info = run("pdfinfo " + pdf);
    EXPECT_EQ(std::stoi(info.substr(info.find("Pages:") + 6)), c.pages);
    const std::vector<double> sizes = sizesOf(pdf, c.word);
    ASSERT_FALSE(sizes.empty());
    for (double size : sizes) EXPECT_NEAR(size, c.size, 0.05);
  }
}

// The board of a school of up to 36 classes (at the smallest row height of 15) goes on one A3
// page with its legend and signature lines: short labels keep to one line in the narrow cells,
// at a smaller size where they must, so that the rows keep the height the page gives them.
TEST_F(PdfTest, TheBoardOfThirtySixClassesTakesOneA3Page) {
  nlohmann::ordered_json school = testing::exportSchoolJson();  // four classes without lessons
  for (auto& shift : school["shifts"]) shift["periods"] = 7;
  school["subjects"].push_back(school["subjects"][3]);
  school["subjects"].back().update(
      {{"id", "rt"}, {"code", "RT"}, {"short", "R. Turma"}, {"name", "Reunião de Turma"}});
  std::vector<std::string> blocks;
  const std::vector<std::string> subjects = {"mat", "bio", "por", "rt"};
  for (int n = 0; n < 32; ++n) {
    const std::string id = "c" + std::to_string(n);
    school["classes"].push_back({{"id", id},
                                 {"name", std::to_string(7 + n % 6) + ".ª " + std::to_string(n)},
                                 {"grade", 7 + n % 6},
                                 {"section", ""},
                                 {"gender", "X"},
                                 {"shiftId", n < 16 ? "s1" : "s2"},
                                 {"room", ""},
                                 {"directorId", nullptr}});
    for (const std::string& subject : subjects) {
      school["lessons"].push_back({{"id", id + subject},
                                   {"classId", id},
                                   {"subjectId", subject},
                                   {"teacherId", "t2"},
                                   {"hoursOverride", 7},
                                   {"manual", false}});
    }
    for (int day : {0, 1, 3, 4}) {
      for (int k = 0; k < 7; ++k) {
        blocks.push_back(id + subjects[(day + k) % 4] + " " + std::to_string(day) + " " +
                         std::to_string(k) + " 1");
      }
    }
  }
  school["timetable"]["placements"] = testing::placementsJson(blocks);
  const SchoolDocument doc = readDocument(testing::fileText(school)).value();
  const std::string pdf = render(doc.school, sheetsOf(doc, {.kind = ExportKind::kGeral}));
  EXPECT_NE(run("pdfinfo " + pdf).find("Pages:           1\n"), std::string::npos);
  const std::string text = run("pdftotext -layout " + pdf + " -");
  EXPECT_NE(text.find("Legenda: Bio = Biologia; MAT = Matemática; Port. = Português; "
                      "R. Turma = Reunião de Turma."),
            std::string::npos);
  EXPECT_NE(text.find("O Director Pedagógico"), std::string::npos);
  // "R. Turma" on one line wherever it is: six in each class's week, and the legend's.
  const std::vector<Word> words = wordsOf(pdf);
  size_t oneLine = 0;
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i].text == "R." && words[i + 1].text == "Turma") {
      oneLine += std::abs(words[i].yMin - words[i + 1].yMin) < 0.1;
    }
  }
  EXPECT_EQ(oneLine, 32u * 6 + 1);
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
