// render_pdf and render_xlsx through the command layer: JSON texts in, the file's bytes in base64
// out, or one message.
#include <gtest/gtest.h>

#include "../core/export/export_fixture.h"
#include "backend/commands/dispatch.h"
#include "core/export/builders.h"
#include "core/export/sheet_json.h"
#include "core/util/base64.h"

namespace calvara {
namespace {

using nlohmann::json;

std::string renderArgs(const json& sheets, const json& school = {{"name", "E"}},
                       const json& options = json::object()) {
  return json{{"sheets", sheets}, {"school", school}, {"options", options}}.dump();
}

TEST(RenderCommandsTest, BytesOfBothFilesOrOneMessage) {
  const SchoolDocument doc = testing::exportSchool({"m1 0 0 1"});
  const json batch =
      json::parse(sheetBatchToJson(buildDocumentBatch(doc, {.kind = ExportKind::kTurmas}, {})));
  const json& sheets = batch["sheets"];
  const CommandContext context;

  const struct {
    const char* command;
    std::string_view magic;
  } files[] = {{"render_pdf", "%PDF-"}, {"render_xlsx", "PK\x03\x04"}};
  for (const auto& f : files) {
    const DispatchResult result =
        dispatch(context, f.command, renderArgs(sheets, {{"name", "Escola"}, {"year", 2025}}));
    ASSERT_TRUE(result.ok) << result.error;
    auto bytes = decodeBase64(json::parse(result.valueJson).get<std::string>());
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->starts_with(f.magic)) << f.command;
  }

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

// The renderers place PNG and JPEG; a WebP logo reaches them through the platform's converter.
TEST(RenderCommandsTest, AWebpLogoIsPrintedAsPng) {
  const SchoolDocument doc = testing::exportSchool({"m1 0 0 1"});
  const json sheets = json::parse(
      sheetBatchToJson(buildDocumentBatch(doc, {.kind = ExportKind::kGeral}, {})))["sheets"];
  const std::string png = decodeBase64(std::string_view(testing::kLogo).substr(22)).value();
  std::string given;
  CommandContext context;
  context.imageToPng = [&](std::string_view bytes) -> Result<std::string> {
    given = bytes;
    if (bytes != "webp bytes") return Error{"ilegível"};
    return png;
  };
  auto render = [&](const char* command, std::string_view logoBytes) {
    const json school = {{"name", "Escola"},
                         {"logo", "DATA:image/WebP;base64," + encodeBase64(logoBytes)}};
    const DispatchResult result = dispatch(context, command, renderArgs(sheets, school));
    EXPECT_TRUE(result.ok) << result.error;
    return decodeBase64(json::parse(result.valueJson).get<std::string>()).value();
  };
  const std::string pdf = render("render_pdf", "webp bytes");
  EXPECT_EQ(given, "webp bytes");
  EXPECT_NE(pdf.find("/Subtype /Image"), std::string::npos);
  EXPECT_NE(render("render_xlsx", "webp bytes").find("xl/media/image1.png"), std::string::npos);
  // One the platform cannot read is left out; the sheets are still made.
  EXPECT_EQ(render("render_pdf", "other bytes").find("/Subtype /Image"), std::string::npos);
  EXPECT_EQ(render("render_xlsx", "other bytes").find("xl/media/"), std::string::npos);
}

}  // namespace
}  // namespace calvara
