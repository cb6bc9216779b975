#include "backend/commands/command_bodies.h"
#include "core/export/sheet_json.h"
#include "core/util/base64.h"
#include "render/pdf.h"
#include "render/xlsx.h"

namespace calvara {
namespace {

struct RenderInput {
  SchoolInfo school;
  std::vector<ExportSheet> sheets;
  PrintOptions options;
};

Result<RenderInput> renderInput(const nlohmann::json& args) {
  auto info = schoolInfoFromJson(args.at("school"));
  auto list = sheetsFromJson(args.at("sheets"));
  auto print = printOptionsFromJson(args.at("options"));
  if (!info) return Error{info.error()};
  if (!list) return Error{list.error()};
  if (!print) return Error{print.error()};
  if (list->empty()) return Error{"Não há folhas para gerar."};
  return RenderInput{std::move(*info), std::move(*list), *print};
}

Result<nlohmann::json> rendered(Result<std::string> bytes, std::string_view what) {
  if (!bytes) return Error{"Não foi possível gerar o " + std::string(what) + ": " + bytes.error()};
  return nlohmann::json(encodeBase64(*bytes));
}

}  // namespace

Result<nlohmann::json> renderPdfCommand(const CommandContext&, const nlohmann::json& args) {
  auto input = renderInput(args);
  if (!input) return Error{input.error()};
  return rendered(makePdf(input->school, input->sheets, input->options, todayText()), "PDF");
}

Result<nlohmann::json> renderXlsxCommand(const CommandContext&, const nlohmann::json& args) {
  auto input = renderInput(args);
  if (!input) return Error{input.error()};
  return rendered(makeXlsx(input->school, input->sheets, input->options), "ficheiro Excel");
}

}  // namespace calvara
