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

}  // namespace
}  // namespace calvara
