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

// The renderers place PNG and JPEG logos; a WebP one (the logo chooser takes it) is turned into
// PNG by the platform. A logo that cannot be turned is left out, as the renderers leave out one
// they cannot read: the sheets matter more than the picture.
void makeLogoPrintable(const CommandContext& context, SchoolInfo& school) {
  if (!school.logo) return;
  constexpr std::string_view kWebp = "data:image/webp;base64,";
  const std::string_view url = *school.logo;
  if (url.size() < kWebp.size()) return;
  for (size_t i = 0; i < kWebp.size(); ++i) {
    const char c = url[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kWebp[i]) return;
  }
  const auto bytes = decodeBase64(url.substr(kWebp.size()));
  const auto png = bytes && context.imageToPng ? context.imageToPng(*bytes) : Error{};
  if (png) {
    school.logo = "data:image/png;base64," + encodeBase64(*png);
  } else {
    school.logo.reset();
  }
}

Result<RenderInput> renderInput(const CommandContext& context, const nlohmann::json& args) {
  auto info = schoolInfoFromJson(args.at("school"));
  auto list = sheetsFromJson(args.at("sheets"));
  auto print = printOptionsFromJson(args.at("options"));
  if (!info) return Error{info.error()};
  if (!list) return Error{list.error()};
  if (!print) return Error{print.error()};
  if (list->empty()) return Error{"Não há folhas para gerar."};
  makeLogoPrintable(context, info.value());
  return RenderInput{std::move(*info), std::move(*list), *print};
}

Result<nlohmann::json> rendered(Result<std::string> bytes, std::string_view what) {
  if (!bytes) return Error{"Não foi possível gerar o " + std::string(what) + ": " + bytes.error()};
  return nlohmann::json(encodeBase64(*bytes));
}

}  // namespace

Result<nlohmann::json> renderPdfCommand(const CommandContext& context, const nlohmann::json& args) {
  auto input = renderInput(context, args);
  if (!input) return Error{input.error()};
  return rendered(makePdf(input->school, input->sheets, input->options, todayText()), "PDF");
}

Result<nlohmann::json> renderXlsxCommand(const CommandContext& context,
                                         const nlohmann::json& args) {
  auto input = renderInput(context, args);
  if (!input) return Error{input.error()};
  return rendered(makeXlsx(input->school, input->sheets, input->options), "ficheiro Excel");
}

}  // namespace calvara
