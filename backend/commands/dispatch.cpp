#include "backend/commands/dispatch.h"

#include <exception>
#include <new>
#include <optional>

#include "backend/commands/command_table.h"

namespace calvara {
namespace {

bool hasType(const nlohmann::json& value, ArgType type) {
  switch (type) {
    case ArgType::kString:
      return value.is_string();
  }
  return false;
}

const char* typeDescription(ArgType type) {
  switch (type) {
    case ArgType::kString:
      return "texto";
  }
  return "?";
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<std::string> checkArgs(const CommandSpec& command, const nlohmann::json& args) {
  for (const ArgSpec& arg : command.args) {
    const auto it = args.find(arg.name);
    if (it == args.end()) {
      return "Falta o argumento " + quoted(arg.name) + " do comando " + std::string(command.name) +
             ".";
    }
    if (!hasType(*it, arg.type)) {
      return "O argumento " + quoted(arg.name) + " do comando " + std::string(command.name) +
             " deve ser " + typeDescription(arg.type) + ".";
    }
  }
  return std::nullopt;
}

DispatchResult failure(std::string message) { return {false, {}, std::move(message)}; }

DispatchResult run(const CommandContext& context, std::string_view name,
                   std::string_view argsJson) {
  const CommandSpec* command = findCommand(name);
  if (command == nullptr) return failure("Comando desconhecido: " + quoted(name) + ".");

  nlohmann::json args = argsJson.empty()
                            ? nlohmann::json::object()
                            : nlohmann::json::parse(argsJson, nullptr, /*allow_exceptions=*/false);
  if (args.is_null()) args = nlohmann::json::object();
  if (!args.is_object()) {
    return failure("Os argumentos do comando " + std::string(name) + " devem ser um objecto JSON.");
  }
  if (std::optional<std::string> refused = checkArgs(*command, args)) return failure(*refused);

  Result<nlohmann::json> result = command->body(context, args);
  if (!result) return failure(result.error());
  // Text from the file system need not be UTF-8; replace what is not rather than fail.
  return {true, result->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), {}};
}

}  // namespace

DispatchResult dispatch(const CommandContext& context, std::string_view name,
                        std::string_view argsJson) noexcept {
  try {
    return run(context, name, argsJson);
  } catch (const std::bad_alloc&) {
    return failure("Memória insuficiente para o comando " + std::string(name) + ".");
  } catch (const std::exception& e) {
    return failure("Erro interno no comando " + std::string(name) + ": " + e.what());
  } catch (...) {
    return failure("Erro interno no comando " + std::string(name) + ".");
  }
}

}  // namespace calvara
