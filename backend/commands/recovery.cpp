#include "backend/commands/command_bodies.h"
#include "core/model/document_format.h"
#include "core/util/text.h"

namespace calvara {
namespace {

// A name of a few lines at most in the question.
constexpr std::size_t kNameInQuestion = 120;

std::string recoveryQuestion(const RecoveryCopy& copy) {
  const Result<SchoolDocument> doc = readDocument(copy.content);
  std::string name = doc ? std::string(trimText(doc->school.name)) : std::string();
  if (name.empty()) return "Recuperar as alterações não gravadas de uma escola sem nome?";
  if (longerThan(name, kNameInQuestion))
    name = std::string(firstChars(name, kNameInQuestion)) + "…";
  return "Recuperar as alterações não gravadas de " + name + "?";
}

}  // namespace

Result<nlohmann::json> keepUnsavedCommand(const CommandContext& context,
                                          const nlohmann::json& args) {
  const std::string& path = stringArg(args, "path");
  // The copy names the school it restores; the page may only name one it may save.
  if (!path.empty() && !context.grants->allows(path, PathUse::kSchool)) {
    return Error{"Não foi possível guardar as alterações de " + path + ": " +
                 notGrantedReason(PathUse::kSchool)};
  }
  context.unsaved->keep(
      {path.empty() ? std::nullopt : std::optional(path), stringArg(args, "content")});
  return nlohmann::json(nullptr);
}

// Also the copy a signal left: what it held is saved now, or was let go.
Result<nlohmann::json> forgetUnsavedCommand(const CommandContext& context, const nlohmann::json&) {
  context.unsaved->forget();
  if (const Result<std::filesystem::path> folder = context.dataFolder()) {
    removeRecoveryCopy(*folder);
  }
  return nlohmann::json(nullptr);
}

// Kept on yes until the school is saved or closed (forget_unsaved), so a second end by force
// loses nothing either.
Result<nlohmann::json> takeRecoveryCopyCommand(const CommandContext& context,
                                               const nlohmann::json&) {
  const Result<std::filesystem::path> folder = context.dataFolder();
  if (!folder) return nlohmann::json(nullptr);
  std::optional<RecoveryCopy> copy = freshRecoveryCopy(*folder);
  if (!copy) return nlohmann::json(nullptr);
  if (!context.confirm || !context.confirm(recoveryQuestion(*copy))) {
    removeRecoveryCopy(*folder);
    return nlohmann::json(nullptr);
  }
  // The path was one the page could save to when the copy was made; it stays so.
  if (copy->path) context.grants->grant(*copy->path, PathUse::kSchool);
  return nlohmann::json{
      {"path", copy->path ? nlohmann::json(*copy->path) : nlohmann::json(nullptr)},
      {"content", std::move(copy->content)}};
}

}  // namespace calvara
