// The export command: the school's file text and a choice in, the file written to the path given
// or kept for the preview (served by the window's scheme), or one message; the file's bytes never
// go back to the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/commands/dispatch.h"
#include "core/export/export_fixture.h"
#include "core/model/document_format.h"
#include "core/util/base64.h"
#include "temp_folder.h"

namespace calvara {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The arguments of an export of `doc`.
std::string exportArgs(const SchoolDocument& doc, const json& selection, const char* format,
                       const json& destination) {
  // The school travels as its file text inside a JSON string, so the command has to parse it again
  // like a file that was opened.
  return json{{"document", writeDocument(doc)},
              {"selection", selection},
              {"options", json::object()},
              {"format", format},
              {"destination", destination}}
      .dump();
}

// Runs the command through dispatch with JSON text, so argument checks, the export itself and the
// error messages are tested together.
class ExportCommandTest : public testing::TempFolderTest {
 protected:
  // The export of `doc` with the choice and the destination given.
  DispatchResult exportOf(const SchoolDocument& doc, const json& destination,
                          const json& selection = {{"kind", "turmas"}}, const char* format = "pdf",
                          const json& options = json::object()) {
    // Parses the arguments built by exportArgs back into JSON only to replace the empty options,
    // then sends them as text again.
    json args = json::parse(exportArgs(doc, selection, format, destination));
    args["options"] = options;
    return dispatch(context_, "export", args.dump());
  }
  json toFile(const std::string& name) { return {{"kind", "file"}, {"path", path(name)}}; }
  std::string path(const std::string& name) const { return (root() / name).string(); }

  // One context serves all the calls of a test, so a preview kept by one export is still there for
  // the next call to find or replace.
  CommandContext context_;
};

TEST_F(ExportCommandTest, WritesEitherFileOrKeepsThePreviewTheSchemeServes) {
  const SchoolDocument doc = testing::exportSchool({"m1 0 0 1"});
  const struct {
    const char* format;
    const char* name;
    // The first bytes that identify each format: a PDF header, and the ZIP signature, since an
    // .xlsx workbook is a ZIP archive.
    std::string_view magic;
  } files[] = {{"pdf", "turmas.pdf", "%PDF-"}, {"xlsx", "turmas.xlsx", "PK\x03\x04"}};
  for (const auto& f : files) {
    const DispatchResult result = exportOf(doc, toFile(f.name), {{"kind", "turmas"}}, f.format);
    ASSERT_TRUE(result.ok) << result.error;
    // A file export answers with the path as a JSON string, which is parsed before the comparison
    // because quotes and escapes are part of the raw text.
    EXPECT_EQ(json::parse(result.valueJson), path(f.name));
    EXPECT_TRUE(readBytes(root() / f.name).starts_with(f.magic)) << f.format;
  }

  const DispatchResult first = exportOf(doc, {{"kind", "preview"}});
  ASSERT_TRUE(first.ok) << first.error;
  // For a preview the answer is an address instead, and the bytes are reached only by looking it
  // up in the context's previews.
  const std::string address = json::parse(first.valueJson);
  ASSERT_TRUE(context_.previews->find(address));
  EXPECT_TRUE(context_.previews->find(address)->starts_with("%PDF-"));
  // A new preview replaces the one before.
  const std::string next = json::parse(exportOf(doc, {{"kind", "preview"}}).valueJson);
  // The address must change even though the school and the choice are the same, and the old one
  // must stop resolving.
  EXPECT_NE(next, address);
  EXPECT_FALSE(context_.previews->find(address));
  EXPECT_TRUE(context_.previews->find(next));
}

TEST_F(ExportCommandTest, RefusesWhatCannotBeExportedWithOneMessage) {
  const SchoolDocument doc = testing::exportSchool({"m1 0 0 1"});
  SchoolDocument untimed = doc;
  // Without a timetable only the service distribution can be exported, so asking for "turmas" must
  // be refused.
  untimed.timetable.reset();
  // Each row pairs a request with the exact message expected. The "a.xls" row has a valid format
  // and fails on the extension of its path. The last row has an empty document and no selection,
  // and must report the missing field, so the arguments are checked before the school is read.
  const struct {
    std::string args;
    std::string error;
  } refused[] = {
      {json{{"document", "{}"},
            {"selection", json::object()},
            {"options", json::object()},
            {"format", "pdf"},
            {"destination", {{"kind", "preview"}}}}
           .dump(),
       "Este ficheiro não é um ficheiro do Calvara."},
      {exportArgs(untimed, {{"kind", "turmas"}}, "pdf", {{"kind", "preview"}}),
       "A escola ainda não tem horário gerado: só a distribuição de serviço pode ser exportada."},
      {exportArgs(doc, {{"kind", "professores"}, {"teacherIds", {"ninguém"}}}, "pdf",
                  {{"kind", "preview"}}),
       "Nada corresponde à escolha: não há folhas para exportar."},
      {exportArgs(doc, {{"kind", "x"}}, "pdf", {{"kind", "preview"}}),
       "A escolha de impressão tem dados inválidos (kind: esperava-se um dos tipos de impressão)."},
      {exportArgs(doc, {{"kind", "turmas"}}, "xlsx", {{"kind", "preview"}}),
       "Só um PDF pode ser pré-visualizado."},
      {exportArgs(doc, {{"kind", "turmas"}}, "doc", {{"kind", "preview"}}),
       "Só é possível exportar ficheiros PDF ou Excel (.xlsx)."},
      {exportArgs(doc, {{"kind", "turmas"}}, "pdf", {{"kind", "impressora"}}),
       "Destino de exportação desconhecido."},
      {exportArgs(doc, {{"kind", "turmas"}}, "pdf", {{"kind", "file"}}),
       "O destino da exportação tem dados inválidos (path: campo obrigatório em falta)."},
      {exportArgs(doc, {{"kind", "turmas"}}, "pdf", {{"kind", "file"}, {"path", path("a.xls")}}),
       "Só é possível exportar ficheiros PDF ou Excel (.xlsx)."},
      {R"({"document":""})",
       "O comando export tem argumentos inválidos (selection: campo obrigatório em falta)."},
  };
  for (const auto& r : refused) {
    const DispatchResult result = dispatch(context_, "export", r.args);
    // The arguments can contain a whole school, so a failure prints just the first 200 characters.
    EXPECT_FALSE(result.ok) << r.args.substr(0, 200);
    EXPECT_EQ(result.error, r.error);
  }
  // The refusal must come before anything is written at the requested path.
  EXPECT_FALSE(fs::exists(root() / "a.xls"));
}

// A logo is printed only when its bytes are an image: PNG and JPEG as they are, whatever its data
// URL calls them, a WebP as the PNG the platform made of it; the workbook takes every one as an
// 8-bit PNG. Any other logo is left out: the sheets matter more.
TEST_F(ExportCommandTest, ALogoIsPrintedByWhatItsBytesAre) {
  // Skips 22 characters, the length of "data:image/png;base64,", to leave only the Base64 text.
  const std::string png = decodeBase64(std::string_view(testing::kLogo).substr(22)).value();
  const std::string jpeg =
      decodeBase64(
          "/9j/4AAQSkZJRgABAQEAAAAAAAD/"
          "2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0aHBwgJC4nICIsIxwcKDcp"
          "LDAxNDQ0Hyc5PTgyPC4zNDL/"
          "2wBDAQkJCQwLDBgNDRgyIRwhMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIy"
          "MjIyMjIyMjIyMjIyMjL/wAARCAAEAAQDASIAAhEBAxEB/"
          "8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAA"
          "AgEDAwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0"
          "NTY3ODk6"
          "Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5"
          "usLDxMXG"
          "x8jJytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/"
          "8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREA"
          "AgECBAQDBAcFBAQAAQJ3AAECAxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygp"
          "KjU2Nzg5"
          "OkNERUZHSElKU1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3"
          "uLm6wsPE"
          "xcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwD17wdj+yJcGc/vz/rrqa4P3V/"
          "ildmA9gce"
          "3JooooA//9k=")
          .value();
  // The length 16 is given because the header contains zero bytes, at which a plain C string would
  // end. What follows is not real image data, so only the converter below can turn it into a
  // picture.
  const std::string webp = std::string("RIFF\x1a\0\0\0WEBPVP8L", 16) + "webp pixels";
  // The platform's converter, standing in: it reads this WebP and nothing else.
  std::vector<std::string> asked;
  // Each call is recorded before the answer, so a refused image also shows up in asked.
  context_.imageToPng = [&](std::string_view bytes) -> Result<std::string> {
    asked.emplace_back(bytes);
    if (bytes == webp) return png;
    return Error{"ilegível"};
  };
  // The expected result depends on the bytes and not on the label: a JPEG declared as PNG is still
  // printed, while text declared as PNG is not. The shortened PNG keeps its 8-byte signature but
  // stops inside its first chunk, and the WebP with "!" added is one the converter refuses.
  const struct {
    const char* label;
    std::string mediaType;
    std::string bytes;
    const char* workbookImage;  // nullptr: left out of both files
  } cases[] = {
      {"png", "image/png", png, "xl/media/image1.png"},
      {"jpeg", "image/jpeg", jpeg, "xl/media/image1.png"},
      {"jpeg named png", "image/png", jpeg, "xl/media/image1.png"},
      {"webp", "WebP", webp, "xl/media/image1.png"},
      {"text named png", "image/png", "isto não é uma imagem", nullptr},
      {"png signature, undecodable", "image/png", png.substr(0, 30), nullptr},
      {"webp signature, undecodable", "image/webp", webp + "!", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    asked.clear();
    SchoolDocument doc = testing::exportSchool({"m1 0 0 1"});
    // Takes what follows the slash of the media type. "WebP" has none, so find returns npos,
    // adding 1 wraps to 0 and the whole word is used, giving "DATA:image/WebP;base64,". The
    // capitals check that the prefix is matched without regard to case.
    doc.school.logo = "DATA:image/" + c.mediaType.substr(c.mediaType.find('/') + 1) + ";base64," +
                      encodeBase64(c.bytes);
    // Uses EXPECT because the fatal ASSERT macros return without a value and cannot be used in a
    // lambda that returns the bytes. Even a logo that is left out must not make the export fail.
    auto exported = [&](const char* format, const char* name) {
      const DispatchResult result = exportOf(doc, toFile(name), {{"kind", "geral"}}, format);
      EXPECT_TRUE(result.ok) << result.error;
      return readBytes(root() / name);
    };
    const std::string pdf = exported("pdf", "geral.pdf");
    const std::string workbook = exported("xlsx", "geral.xlsx");
    // One field decides both files: the PDF must contain an image object exactly when the workbook
    // is expected to have one.
    EXPECT_EQ(pdf.find("/Subtype /Image") != std::string::npos, c.workbookImage != nullptr);
    if (c.workbookImage != nullptr) {
      // A ZIP archive stores its entry names uncompressed, so the path can be searched for in the
      // raw bytes.
      EXPECT_NE(workbook.find(c.workbookImage), std::string::npos);
    } else {
      EXPECT_EQ(workbook.find("xl/media/"), std::string::npos);
    }
    // Only a WebP goes to the platform.
    EXPECT_EQ(!asked.empty(), c.bytes.starts_with("RIFF"));
  }
}

}  // namespace
}  // namespace calvara
