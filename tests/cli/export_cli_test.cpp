// calvara-cli export: every form of output, the choice by flags or by file, and its refusals.
#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "core/export/export_fixture.h"
#include "render/logo_fixture.h"

namespace calvara::testing {
namespace {

using nlohmann::json;

// Tests here build a school with school(), then either run the tool themselves or go through
// batch(), which also hands back the parsed sheets. All paths lie in the test's own folder `dir_`,
// under fixed names, so a second call replaces what the first one wrote.
class ExportCliTest : public CliTest {
 protected:
  // Puts `blocks` in place of the fixture's placements. The last number of a block is its length
  // in periods: "m1 0 0 2" comes out as a cell with span 2. The file is always escola.horario, so
  // a test that compares two schools must rename the first before it writes the second.
  std::string school(const std::vector<std::string>& blocks) {
    nlohmann::ordered_json j = exportSchoolJson();
    j["timetable"]["placements"] = placementsJson(blocks);
    return write("escola.horario", fileText(j));
  }
  // Appends the output path itself, so `args` must not hold a -o. The exit code is checked with
  // EXPECT because ASSERT cannot be used in a function that returns a value.
  json batch(const std::string& args) {
    const CliRun r = runCli(args + " -o " + (dir_ / "out.json").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir_ / "out.json");
    // With exceptions off, text that is not JSON gives a discarded value instead of a throw, so
    // the tool's own output recorded above stays the message to read.
    return json::parse(in, nullptr, false);
  }
};

TEST_F(ExportCliTest, WritesTheBatchAsJsonPdfAndXlsx) {
  const std::string file = school({"m1 0 0 2", "b1 1 0 1", "m3 0 0 1"});
  // The single quotes keep the two class names, spaces included, one argument.
  const json classes = batch("export " + file +
                             " --kind turmas --classes '7.ª A,8.ª A' --bw "
                             "--teacher-label code");
  EXPECT_EQ(classes["label"], "Turmas Todas as turmas");
  ASSERT_EQ(classes["sheets"].size(), 2u);
  EXPECT_EQ(classes["sheets"][0]["kind"], "grid");
  // m1 fills two periods: the first row holds the lesson with span 2, the second only a
  // continuation marked as the last. The colours are null because of --bw, and the teacher is "AM"
  // because of --teacher-label code.
  EXPECT_EQ(classes["sheets"][0]["sections"][0]["cells"][0][0],
            json::parse(R"({"type":"lesson","lines":["Matemática","AM"],"color":null,"span":2})"));
  EXPECT_EQ(classes["sheets"][0]["sections"][0]["cells"][1][0],
            json::parse(R"({"type":"cont","color":null,"last":true})"));

  const json substitution = batch("export " + file + " --kind substituicoes --teacher AM --day 0");
  EXPECT_EQ(substitution["sheets"][0]["rows"][0]["cells"][0], "Manhã, 1.º");

  // The same kind of choice made by files instead of flags: one says what to export, the other how
  // the sheets are set. The A3 paper expected below can only come from the second.
  write("escolha.json", R"({"kind":"disciplina","subjectMode":"area","area":"Ciências"})");
  write("opcoes.json", R"({"paper":"A3"})");
  const json area = batch("export " + file + " --selection " + (dir_ / "escolha.json").string() +
                          " --options " + (dir_ / "opcoes.json").string());
  EXPECT_EQ(area["label"], "Área Ciências");
  EXPECT_EQ(area["sheets"][0]["paper"], "A3");

  // The two commands differ only in the ending of the output name, so it is the ending that picks
  // the format.
  for (const char* out : {"quadro.pdf", "quadro.xlsx"}) {
    const CliRun r = runCli("export " + file + " --kind geral -o " + (dir_ / out).string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir_ / out, std::ios::binary);
    // Four zero bytes to begin with, so a file that is missing or too short cannot match either
    // signature. An xlsx file is a ZIP archive, hence the PK header.
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, std::string(out).ends_with("pdf") ? "%PDF" : "PK\x03\x04") << out;
  }
}

TEST_F(ExportCliTest, RefusesWhatItCannotExportAndSaysWhy) {
  nlohmann::ordered_json j = exportSchoolJson();
  j.erase("timetable");
  const std::string plain = write("sem.horario", fileText(j));
  const std::string placed = school({"m1 0 0 2"});
  const std::string out = (dir_ / "out.pdf").string();
  const std::string taught =
      "os dias lectivos são 0 (Segunda-feira), 1 (Terça-feira), 3 (Quinta-feira), 4 (Sexta-feira).";
  // Exit code 1 goes with a request this school cannot meet, such as an unknown teacher or a day
  // without lessons; 2 goes with a command line that lacks a flag its kind needs.
  const struct {
    std::string args;
    int code;
    std::string firstLine;
  } cases[] = {
      {"export " + plain + " --kind turmas -o " + out, 1,
       "A escola ainda não tem horário gerado: só a distribuição de serviço pode ser exportada."},
      {"export " + plain + " --kind substituicoes --teacher AM --day 0 -o " + out, 1,
       "A escola ainda não tem horário gerado: só a distribuição de serviço pode ser exportada."},
      {"export " + plain + " --kind professores --teachers ZZ -o " + out, 1,
       "Professor desconhecido: ZZ."},
      {"export " + plain + " --kind turmas --classes '7.ª A,9.ª Z' -o " + out, 1,
       "Turma desconhecida: 9.ª Z."},
      // Wednesday is no school day of this school, and there is no day 9.
      {"export " + placed + " --kind substituicoes --teacher AM --day 2 -o " + out, 1,
       "O dia 2 de --day não é lectivo nesta escola; " + taught},
      {"export " + placed + " --kind salasLivres --day 9 -o " + out, 1,
       "O dia 9 de --day não é lectivo nesta escola; " + taught},
      {"export " + placed + " --kind disciplina -o " + out, 2,
       "Para --kind disciplina indique --subject CÓDIGO ou --area NOME."},
      {"export " + placed + " --kind substituicoes --day 0 -o " + out, 2,
       "Para --kind substituicoes indique --teacher CÓDIGO (quem falta)."},
      {"export " + placed + " --kind substituicoes --teacher AM -o " + out, 2,
       "Para --kind substituicoes indique --day N (o dia da falta)."},
  };
  for (const auto& c : cases) {
    const CliRun r = runCli(c.args);
    EXPECT_EQ(r.exitCode, c.code) << c.args;
    // Only the first line is compared, so more help may follow it. With no line break at all, find
    // gives npos and substr keeps the whole output.
    EXPECT_EQ(r.output.substr(0, r.output.find('\n')), c.firstLine) << c.args;
  }
  // Every case above names the same output file, so one look after the loop covers them all. It
  // has to come before the next line, which does write that file.
  EXPECT_FALSE(fs::exists(out));
  // The service distribution needs no timetable, as the first two refusals say, so the same school
  // exports here.
  EXPECT_EQ(runCli("export " + plain + " --kind distribuicao -o " + out).exitCode, 0);
}

// After a change: only the sheets that differ from those of the other school's timetable, each
// with its note, as JSON and through the export job as a PDF; refused where it means nothing.
TEST_F(ExportCliTest, ChangedSinceWritesOnlyTheSheetsThatChanged) {
  const std::string before = school({"m1 0 0 2", "b1 1 1 2", "m2 0 2 1"});
  // Moved out of the way because the changed school is written as escola.horario too.
  fs::rename(before, dir_ / "afixado.horario");
  const std::string posted = (dir_ / "afixado.horario").string();
  nlohmann::ordered_json j = exportSchoolJson();
  // Only m2 differs, going from "0 2" to "1 3"; m1 and b1 stay where they were. That is why one
  // teacher's sheet and one class's sheet are expected below.
  j["timetable"]["placements"] = placementsJson({"m1 0 0 2", "b1 1 1 2", "m2 1 3 1"});
  // The date in the sheet's note comes from here: 2027-01-03 is printed as 03/01/2027.
  j["timetable"]["generatedAt"] = "2027-01-03T12:00:00.000Z";
  const std::string now = write("escola.horario", fileText(j));

  const json teachers = batch("export " + now + " --kind professores --changed-since " + posted);
  ASSERT_EQ(teachers["sheets"].size(), 1u) << teachers.dump();
  EXPECT_EQ(teachers["sheets"][0]["name"], "AM Ana Macuácua");
  EXPECT_EQ(teachers["sheets"][0]["notes"].back(), "Horário alterado em 03/01/2027");
  EXPECT_EQ(batch("export " + now + " --kind turmas --changed-since " + posted)["sheets"].size(),
            1u);
  const std::string pdf = (dir_ / "novas.pdf").string();
  ASSERT_EQ(
      runCli("export " + now + " --kind salas --changed-since " + posted + " -o " + pdf).exitCode,
      0);
  EXPECT_TRUE(fs::exists(pdf));

  nlohmann::ordered_json plain = exportSchoolJson();
  plain.erase("timetable");
  const std::string none = write("sem.horario", fileText(plain));
  // The first case compares the school with itself, so no sheet is left to write. The last is a
  // wrong use of the flag and exits with 2, while the other two depend on the files and exit with
  // 1.
  const struct {
    std::string args;
    int code;
    std::string firstLine;
  } refused[] = {
      {"--kind turmas --changed-since " + now, 1,
       "Nenhuma folha desta escolha mudou: não há folhas para exportar."},
      {"--kind turmas --changed-since " + none, 1,
       "A escola " + none + " não tem horário com que comparar as folhas."},
      {"--kind geral --changed-since " + posted, 2,
       "--changed-since vale só para --kind turmas, professores ou salas."},
  };
  for (const auto& c : refused) {
    const CliRun r = runCli("export " + now + " " + c.args + " -o " + (dir_ / "x.pdf").string());
    EXPECT_EQ(r.exitCode, c.code) << c.args;
    EXPECT_EQ(r.output.substr(0, r.output.find('\n')), c.firstLine) << c.args;
  }
  EXPECT_FALSE(fs::exists(dir_ / "x.pdf"));
}

// A logo that cannot be printed never stops an export: the sheets come out without it, and the
// reason is said once.
TEST_F(ExportCliTest, ALogoThatCannotBePrintedIsLeftOutWithItsReason) {
  const std::string png = twoColourPng();
  // Its header says 30000 × 30000; the rest is never read.
  const std::string huge = pngFile({.width = 30000, .height = 30000});
  const std::string damaged = "A imagem está danificada ou incompleta e não pode ser usada.";
  // `reason` also decides what is expected: empty means a silent run with the image in the file,
  // and text means one warning and no image.
  const struct {
    const char* label;
    std::string logo;
    std::string reason;  // empty: printed
  } cases[] = {
      {"sound", dataUrl("image/png", png), ""},
      {"bad checksum", dataUrl("image/png", withBadChecksum(png)), damaged},
      {"cut short", dataUrl("image/png", png.substr(0, png.size() - 20)), damaged},
      {"30000 × 30000", dataUrl("image/png", huge),
       "A imagem tem 30000 × 30000 píxeis; o máximo é 4096 × 4096."},
      {"no image", "data:image/png;base64,aXN0byBuw6NvIMOpIHVtYSBpbWFnZW0=",
       "O logótipo não é uma imagem PNG ou JPEG."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    nlohmann::ordered_json j = exportSchoolJson();
    j["school"]["logo"] = c.logo;
    j["timetable"]["placements"] = placementsJson({"m1 0 0 1"});
    const std::string file = write("logo.horario", fileText(j));
    for (const char* out : {"folhas.pdf", "folhas.xlsx"}) {
      const CliRun r = runCli("export " + file + " --kind turmas -o " + (dir_ / out).string());
      EXPECT_EQ(r.exitCode, 0) << r.output;
      // The whole output is compared, not searched, so a warning printed twice or any other line
      // would fail.
      EXPECT_EQ(r.output, c.reason.empty() ? ""
                                           : "Aviso: as folhas saem sem o logótipo da escola. " +
                                                 c.reason + "\n");
      std::ifstream in(dir_ / out, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      // Both marks can be found in the raw bytes: the image's dictionary in the PDF, and the entry
      // name in the xlsx, since a ZIP archive compresses contents but not names.
      const bool placed = std::string(out).ends_with("pdf")
                              ? bytes.find("/Subtype /Image") != std::string::npos
                              : bytes.find("xl/media/") != std::string::npos;
      EXPECT_EQ(placed, c.reason.empty()) << out;
    }
  }
}

}  // namespace
}  // namespace calvara::testing
