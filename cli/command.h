// What every subcommand of calvara-cli declares about itself (operands, options, one sentence,
// examples), and the one reading of its arguments made from that declaration: the usage line,
// the help and the refusal of a wrong argument all come from it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calvara::cli {

using Args = std::vector<std::string>;

struct Option {
  std::string_view name;   // "--time-limit"
  std::string_view value;  // what the value is called on the usage line ("S"); empty: a flag
  std::string_view help;   // one line
  bool required = false;
};

class CommandLine;

struct Command {
  std::string_view name;
  std::span<const std::string_view> operands;  // in order: "FICHEIRO", "RESULTADO.json"
  std::span<const Option> options;
  std::string_view summary;  // what the command does, in one sentence
  std::string_view notes;    // further lines of help; may be empty
  std::span<const std::string_view> examples;
  // 0 done, 1 the work failed (the message says why), 2 wrong usage (see usageError).
  int (*run)(const CommandLine&);
};

// A command's arguments, read against its declaration.
class CommandLine {
 public:
  const Command& command() const { return *command_; }
  const std::string& operand(std::size_t i) const { return operands_[i]; }
  bool has(std::string_view option) const;
  // The value given to `option`; nullopt when it was not given.
  std::optional<std::string> value(std::string_view option) const;

 private:
  friend std::optional<CommandLine> readCommandLine(const Command&, const Args&, int&);
  const Command* command_ = nullptr;
  std::vector<std::string> operands_;
  std::vector<std::pair<std::string_view, std::string>> given_;
};

// Reads `args` (what follows the command's name). When they ask for help or are wrong, prints
// the help or the refusal, sets `exitCode` (0 or 2) and returns nullopt.
std::optional<CommandLine> readCommandLine(const Command& command, const Args& args, int& exitCode);

// "calvara-cli NAME FICHEIRO [-o SAÍDA] …" with the lines wrapped for a terminal.
std::string usageLine(const Command& command);
// The command's whole help: usage, sentence, options, notes, examples.
std::string helpText(const Command& command);

// One row of a list in a help: "  LABEL   text", the text wrapped and aligned after the labels.
std::string listRow(std::string_view label, std::string_view text, std::size_t labelWidth);

// Prints `message` and the line that points to the command's help on standard error; returns 2.
int usageError(const Command& command, std::string_view message);
int usageError(const CommandLine& line, std::string_view message);

// Prints `message` on standard error; returns 1.
int workFailed(std::string_view message);

// A whole number in decimal digits, with a minus sign when negative, and nothing else.
std::optional<int> wholeNumber(std::string_view text);

}  // namespace calvara::cli
