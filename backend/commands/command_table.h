// The one table that names every backend command. The window's bridge looks commands up here
// (to pick the thread) and hands them to dispatch.
#pragma once

#include <string_view>
#include <vector>

#include "backend/commands/command.h"

namespace calvara {

const std::vector<CommandSpec>& commandTable();

// Every command with its arguments and answer: what the UI's catalogue says.
std::vector<CallInfo> commandCatalogue();

// nullptr when no command has this name.
const CommandSpec* findCommand(std::string_view name);

}  // namespace calvara
