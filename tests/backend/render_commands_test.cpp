// render_pdf and render_xlsx through the command layer: JSON texts in, the file's bytes in base64
// out, or one message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/export/export_fixture.h"
#include "backend/commands/dispatch.h"
#include "core/export/builders.h"
#include "core/export/sheet_json.h"
#include "core/util/base64.h"

namespace calvara {
namespace {

using nlohmann::json;

// Builds the arguments as JSON text, since dispatch takes text and not a json value. A braced list
// whose elements are each a pair starting with a string becomes an object, so `{{"name", "E"}}` is
// `{"name":"E"}`.
std::string renderArgs(const json& sheets, const json& school = {{"name", "E"}},
                       const json& options = json::object()) {
  return json{{"sheets", sheets}, {"school", school}, {"options", options}}.dump();
}

// The sheets make the trip from the builder through sheetBatchToJson and back, so the commands get
// what the serializer writes and not JSON made up by hand.
TEST(RenderCommandsTest, BytesOfBothFilesOrOneMessage) {
  const SchoolDocument doc = testing::exportSchool({"m1 0 0 1"});
  const json batch =
      json::parse(sheetBatchToJson(buildDocumentBatch(doc, {.kind = ExportKind::kTurmas}, {})));
  // Refers into `batch`, which therefore has to stay alive and unchanged for the whole test.
  const json& sheets = batch["sheets"];
  const CommandContext context;

  // Opening bytes tell the formats apart: a PDF begins with its `%PDF-` header, and a workbook is
  // a ZIP archive, whose first entry begins with `PK\x03\x04`.
  const struct {
    const char* command;
    std::string_view magic;
  } files[] = {{"render_pdf", "%PDF-"}, {"render_xlsx", "PK\x03\x04"}};
  for (const auto& f : files) {
    const DispatchResult result =
        dispatch(context, f.command, renderArgs(sheets, {{"name", "Escola"}, {"year", 2025}}));
    ASSERT_TRUE(result.ok) << result.error;
    // The value is itself a JSON string, so it is parsed to shed its quotes before the base64 is
    // decoded.
    auto bytes = decodeBase64(json::parse(result.valueJson).get<std::string>());
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->starts_with(f.magic)) << f.command;
  }

  // Each row gives the exact message for one kind of bad input. The year 2025 passes above as a
  // number and is refused here as the text "2025". The last row has an empty sheet list too, yet
  // the message is about `school`: a missing argument is reported before the sheets are looked at.
  const struct {
    std::string args;
    std::string error;
  } refused[] = {
      {renderArgs(json::array()), "Não há folhas para gerar."},
      {renderArgs(json::parse("[{}]")), "Folhas inválidas: o campo \"kind\" devia ser um texto."},
      {renderArgs(sheets, {{"year", "2025"}}),
       "Dados da escola inválidos: \"year\" devia ser um número inteiro."},
      {renderArgs(sheets, json::object(), {{"color", "sim"}}),
       "Opção inválida: \"color\" devia ser verdadeiro ou falso."},
      {R"({"sheets":[]})", "Falta o argumento «school» do comando render_pdf."},
  };
  for (const auto& r : refused) {
    const DispatchResult result = dispatch(context, "render_pdf", r.args);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, r.error);
  }
}

// A logo is embedded only when its bytes are an image the platform decodes, whatever its data URL
// calls it: PNG and JPEG decoded, WebP as the PNG the platform made of it; the workbook takes
// every one as an 8-bit PNG.
TEST(RenderCommandsTest, ALogoIsEmbeddedByWhatItsBytesAre) {
  const SchoolDocument doc = testing::exportSchool({"m1 0 0 1"});
  // Copied out of the parsed batch, because the batch is a temporary that ends with this
  // statement.
  const json sheets = json::parse(
      sheetBatchToJson(buildDocumentBatch(doc, {.kind = ExportKind::kGeral}, {})))["sheets"];
  // 22 is the length of `data:image/png;base64,`, which leaves just the base64 text.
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
  // The length is given because the text holds zero bytes: 4 for RIFF, 4 for the size, 4 for WEBP
  // and 4 for VP8L make 16. Without it the string would end after its fifth byte.
  const std::string webp = std::string("RIFF\x1a\0\0\0WEBPVP8L", 16) + "webp pixels";
  // The platform's decoder, standing in: it reads these three images and nothing else.
  std::vector<std::string> asked;
  CommandContext context;
  // Whole contents are compared, so a PNG cut to 30 bytes or a WebP with one byte added is
  // unreadable here although its signature is intact.
  context.imageToPng = [&](std::string_view bytes) -> Result<std::string> {
    asked.emplace_back(bytes);
    if (bytes == png || bytes == jpeg || bytes == webp) return png;
    return Error{"ilegível"};
  };
  // The declared type and the real bytes vary separately. A logo that cannot be used is left out
  // and the command still succeeds.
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
    // The subtype is what follows the slash: "image/png" gives "png". "WebP" has no slash, so find
    // returns npos, npos + 1 wraps to 0 and the whole word is kept. The upper-case scheme checks
    // that case does not matter.
    const json school = {{"name", "Escola"},
                         {"logo", "DATA:image/" + c.mediaType.substr(c.mediaType.find('/') + 1) +
                                      ";base64," + encodeBase64(c.bytes)}};
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
    // string.
    auto render = [&](const char* command) {
      const DispatchResult result = dispatch(context, command, renderArgs(sheets, school));
      EXPECT_TRUE(result.ok) << result.error;
      return decodeBase64(json::parse(result.valueJson).get<std::string>()).value();
    };
    const std::string pdf = render("render_pdf");
    const std::string workbook = render("render_xlsx");
    // The image shows up in the PDF as the plain text of its object's dictionary.
    EXPECT_EQ(pdf.find("/Subtype /Image") != std::string::npos, c.workbookImage != nullptr);
    if (c.workbookImage != nullptr) {
      // ZIP keeps entry names uncompressed, so the name can be searched for in the raw bytes.
      EXPECT_NE(workbook.find(c.workbookImage), std::string::npos);
    } else {
      EXPECT_EQ(workbook.find("xl/media/"), std::string::npos);
    }
    // Bytes that are no image by their signature never reach the decoder.
    EXPECT_EQ(asked.empty(), c.label == std::string_view("text named png"));
  }
}

}  // namespace
}  // namespace calvara
