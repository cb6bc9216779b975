#include "backend/commands/command_bodies.h"
#include "core/model/document_format.h"

namespace calvara {

Result<nlohmann::json> loadDocumentCommand(const CommandContext& context,
                                           const nlohmann::json& args) {
  const std::string& path = stringArg(args, "path");
  if (!context.grants->allows(path, PathUse::kOpenSchool)) {
    return Error{"Não foi possível abrir " + path + ": " + notGrantedReason(PathUse::kOpenSchool)};
  }
  Result<std::string> text = loadDocument(path);
  // Only a school is a recent file; the page says why another file does not open.
  if (text && readDocument(*text)) context.grants->remember(path);
  return textResult(std::move(text));
}

}  // namespace calvara
