// Prints, as JSON, every name the UI may ask for: the core's actions and queries and the shell's
// commands with their arguments. The UI's catalogue test holds its own lists against these.
#include <iostream>
#include <nlohmann/json.hpp>

#include "backend/commands/command_table.h"
#include "core/api/queries.h"
#include "core/store/actions.h"

int main() {
  nlohmann::json commands = nlohmann::json::object();
  for (const calvara::CommandSpec& command : calvara::commandTable()) {
    nlohmann::json args = nlohmann::json::array();
    for (const calvara::ArgSpec& arg : command.args) args.push_back(arg.name);
    commands[std::string(command.name)] = std::move(args);
  }
  std::cout << nlohmann::json{{"actions", calvara::actionNames()},
                              {"queries", calvara::queryNames()},
                              {"commands", std::move(commands)}}
            << "\n";
}
