#include "catalogue_types.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <vector>

#include "backend/commands/command_table.h"
#include "core/api/queries.h"
#include "core/store/actions.h"

namespace calvara {

namespace {

// TypeScript's own names, which need no import.
bool isBuiltIn(std::string_view name) {
  static const std::set<std::string_view> kNames = {"Record", "Partial", "Pick", "Array"};
  return kNames.contains(name);
}

// The names of the bridge's types a TypeScript type text uses: its words that begin with a
// capital letter, outside quotes.
void addTypeNames(std::string_view type, std::set<std::string>& names) {
  bool quoted = false;
  for (size_t i = 0; i < type.size();) {
    const char c = type[i];
    if (c == '\'') {
      quoted = !quoted;
      ++i;
      continue;
    }
    if (!quoted && std::isupper(static_cast<unsigned char>(c)) &&
        (i == 0 || !std::isalnum(static_cast<unsigned char>(type[i - 1])))) {
      size_t end = i;
      while (end < type.size() && std::isalnum(static_cast<unsigned char>(type[end]))) ++end;
      const std::string_view name = type.substr(i, end - i);
      if (!isBuiltIn(name)) names.emplace(name);
      i = end;
      continue;
    }
    ++i;
  }
}

std::string argsType(const CallInfo& call) {
  if (call.args.empty()) return "Record<string, never>";
  std::string out = "{ ";
  for (const ArgSpec& arg : call.args) {
    const bool optional = arg.presence == Presence::kOptional;
    out += std::string(arg.name) + (optional ? "?: " : ": ") + argTsType(arg) + "; ";
  }
  out += "}";
  return out;
}

void writeTable(std::string& out, std::string_view name, const std::vector<CallInfo>& calls) {
  out += "export interface " + std::string(name) + " {\n";
  for (const CallInfo& call : calls) {
    out += "  " + std::string(call.name) + ": { args: " + argsType(call) +
           "; answer: " + std::string(call.answer) + " };\n";
  }
  out += "}\n";
}

}  // namespace

std::string catalogueTypes() {
  const std::vector<CallInfo> actions = actionCatalogue();
  const std::vector<CallInfo> queries = queryCatalogue();
  const std::vector<CallInfo> commands = commandCatalogue();
  std::set<std::string> names;
  for (const auto* table : {&actions, &queries, &commands}) {
    for (const CallInfo& call : *table) {
      addTypeNames(call.answer, names);
      for (const ArgSpec& arg : call.args) addTypeNames(argTsType(arg), names);
    }
  }
  std::string out =
      "// Every call the UI makes, with its arguments and its answer: the core's actions (one "
      "undo\n"
      "// step each) and queries, and the shell's commands, as their tables declare them\n"
      "// (core/store/actions.cpp, core/api/*_queries.cpp, backend/commands/command_table.cpp).\n"
      "// Written by calvara-ui-types: do not edit.\n\n"
      "import type {\n";
  for (const std::string& name : names) out += "  " + name + ",\n";
  out += "} from '../types';\n\n";
  writeTable(out, "Actions", actions);
  writeTable(out, "Queries", queries);
  writeTable(out, "Commands", commands);
  return out;
}

}  // namespace calvara
