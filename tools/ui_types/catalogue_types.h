// The TypeScript form of the tables of calls the UI makes: the core's actions and queries and
// the shell's commands, each with its arguments and its answer as the tables declare them.
#pragma once

#include <string>

namespace calvara {

std::string catalogueTypes();

}  // namespace calvara
