// The command layer's one boundary: runs a named command on JSON arguments and returns its JSON
// result or one Portuguese message. Nothing thrown inside ever leaves it.
#pragma once

#include <string>
#include <string_view>

#include "backend/commands/command.h"

namespace calvara {

struct DispatchResult {
  bool ok = false;
  std::string valueJson;  // when ok: the result as JSON text ("null" for commands without one)
  std::string error;      // when not ok: the message for the user
};

// Refuses an unknown command, and a missing or mistyped argument before the body runs.
// `argsJson` is a JSON object; an empty text counts as no arguments.
DispatchResult dispatch(const CommandContext& context, std::string_view name,
                        std::string_view argsJson) noexcept;

}  // namespace calvara
