#include "backend/commands/command_bodies.h"
#include "core/export/sheet_json.h"
#include "core/util/base64.h"
#include "core/util/image_kind.h"
#include "core/util/text.h"
#include "render/pdf.h"
#include "render/xlsx.h"

namespace calvara {
namespace {

struct RenderInput {
  SchoolInfo school;
  std::vector<ExportSheet> sheets;
  PrintOptions options;
};

// A logo is embedded only when its bytes are an image the platform can decode: a PNG, JPEG or
// WebP by its first bytes, whatever type its data URL names. The renderers place PNG and JPEG
// as they are; a WebP one (the logo chooser takes it) goes in as the PNG the platform made of it.
// Any other logo is left out, as the renderers leave out one they cannot read: the sheets matter
// more than the picture.
void makeLogoPrintable(const CommandContext& context, SchoolInfo& school) {
  if (!school.logo) return;
  const std::string_view url = *school.logo;
  const size_t comma = url.find(',');
  const auto bytes = comma == std::string_view::npos
                         ? Result<std::string>(Error{})
                         : decodeBase64(trimText(url.substr(comma + 1)));
  const std::optional<ImageKind> kind = bytes ? imageKind(*bytes) : std::nullopt;
  const auto png = kind && context.imageToPng ? context.imageToPng(*bytes) : Error{};
  if (!png) {
    school.logo.reset();
  } else if (kind == ImageKind::kWebp) {
    school.logo = "data:image/png;base64," + encodeBase64(*png);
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
