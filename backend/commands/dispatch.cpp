/*
 * Turns a command name and JSON text into a DispatchResult. The inner function looks the command
 * up, parses and checks its arguments, calls the body and writes the answer as text; the outer one
 * catches what is thrown on the way. Refusals and thrown errors come back in the same failure
 * shape.
 */
#include "backend/commands/dispatch.h"

#include <exception>
#include <new>

#include "backend/commands/command_table.h"

namespace calvara {
namespace {

DispatchResult failure(std::string message) { return {false, {}, std::move(message)}; }

DispatchResult run(const CommandContext& context, std::string_view name,
                   std::string_view argsJson) {
  const CommandSpec* command = findCommand(name);
  if (command == nullptr) return failure("Comando desconhecido: " + std::string(name) + ".");

  // Malformed text gives a discarded value instead of a throw; that is not null, so it is not
  // taken for an empty object below.
  nlohmann::json args = argsJson.empty()
                            ? nlohmann::json::object()
                            : nlohmann::json::parse(argsJson, nullptr, /*allow_exceptions=*/false);
  if (args.is_null()) args = nlohmann::json::object();
  // Must come before the body: stringArg dereferences its lookup without testing it.
  const JsonArgs reader(args, CallKind::kCommand, name, command->args);
  if (!reader.ok()) return failure(reader.error().message);

  Result<nlohmann::json> result = command->body(context, args);
  if (!result) return failure(result.error());
  // Text from the file system need not be UTF-8; replace what is not rather than fail.
  return {true, result->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), {}};
}

}  // namespace

DispatchResult dispatch(const CommandContext& context, std::string_view name,
                        std::string_view argsJson) noexcept {
  // bad_alloc is caught first because it is itself a std::exception.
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
