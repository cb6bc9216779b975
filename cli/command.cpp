/*
 * Turns a Command declaration into both its help text and the check of its arguments, so the two
 * cannot drift apart. readCommandLine first looks for a help request, then sorts the arguments
 * into operands and options, and last checks that nothing required is missing. A refusal goes
 * through usageError and comes back as nullopt with the exit code set; otherwise a CommandLine is
 * returned that still points into the declaration. The help is laid out by splitting texts into
 * items and wrapping them by terminal columns, not bytes.
 */
#include "command.h"

#include <algorithm>
#include <charconv>
#include <iostream>

namespace calvara::cli {
namespace {

constexpr std::size_t kWidth = 79;

// Columns a UTF-8 text takes on a terminal (the texts are Portuguese: one column a character).
std::size_t columns(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// `items` joined by spaces into lines of at most kWidth columns, an item never split. The first
// line starts at column `start`, the later ones at column `indent`.
std::string filled(const std::vector<std::string>& items, std::size_t start, std::size_t indent) {
  std::string out;
  std::size_t used = start;
  bool first = true;
  for (const std::string& item : items) {
    // At column 75 an item of 3 still fits (75 + 1 + 3 = 79) and one of 4 moves to the next line.
    // The first item is never moved, however long it is.
    if (!first && used + 1 + columns(item) > kWidth) {
      out += "\n" + std::string(indent, ' ');
      used = indent;
    } else if (!first) {
      out += ' ';
      ++used;
    }
    out += item;
    used += columns(item);
    first = false;
  }
  return out;
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    // A space at position 0 comes from a run of spaces or a leading one and yields no empty word.
    if (space != 0) out.emplace_back(text.substr(0, space));
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  return out;
}

std::string optionLabel(const Option& option) {
  return option.value.empty() ? std::string(option.name)
                              : std::string(option.name) + " " + std::string(option.value);
}

// The items of the usage line: the program and command, the operands, the options.
std::vector<std::string> usageItems(const Command& command) {
  std::vector<std::string> items = {"calvara-cli", std::string(command.name)};
  for (const std::string_view operand : command.operands) items.emplace_back(operand);
  for (const Option& option : command.options) {
    // Name and value form one item, so wrapping cannot part them; brackets mark an option that may
    // be left out.
    items.push_back(option.required ? optionLabel(option) : "[" + optionLabel(option) + "]");
  }
  return items;
}

const Option* findOption(const Command& command, std::string_view name) {
  for (const Option& option : command.options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

std::string listRow(std::string_view label, std::string_view text, std::size_t labelWidth) {
  // `label` must not be wider than labelWidth + 2, or the unsigned subtraction wraps round to a
  // huge padding. With labelWidth 10, "-o SAÍDA" takes 8 columns and gets 4 spaces, so the text
  // starts at column 14.
  return "  " + std::string(label) + std::string(labelWidth + 2 - columns(label), ' ') +
         filled(words(text), labelWidth + 4, labelWidth + 4) + "\n";
}

bool CommandLine::has(std::string_view option) const {
  return std::any_of(given_.begin(), given_.end(),
                     [&](const auto& given) { return given.first == option; });
}

std::optional<std::string> CommandLine::value(std::string_view option) const {
  for (const auto& [name, value] : given_) {
    // A flag that was given yields an empty string, which is different from the nullopt of one
    // that was not.
    if (name == option) return value;
  }
  return std::nullopt;
}

std::optional<CommandLine> readCommandLine(const Command& command, const Args& args,
                                           int& exitCode) {
  // Help wins over every other argument, even a wrong one or an option's value.
  if (std::any_of(args.begin(), args.end(),
                  [](const std::string& a) { return a == "--help" || a == "-h"; })) {
    std::cout << helpText(command);
    exitCode = 0;
    return std::nullopt;
  }
  // Set once for all the refusals below. It stays 2 on success too, so a caller should read it
  // only when nullopt comes back.
  exitCode = 2;
  CommandLine line;
  line.command_ = &command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" counts as an operand.
    if (arg.size() < 2 || arg[0] != '-') {
      if (line.operands_.size() == command.operands.size()) {
        usageError(command, "Argumento a mais: " + arg + ".");
        return std::nullopt;
      }
      line.operands_.push_back(arg);
      continue;
    }
    const Option* option = findOption(command, arg);
    if (!option) {
      usageError(command, "Opção desconhecida: " + arg + ".");
      return std::nullopt;
    }
    if (line.has(option->name)) {
      usageError(command, "A opção " + arg + " foi dada mais de uma vez.");
      return std::nullopt;
    }
    if (option->value.empty()) {
      // The stored name is a view into the declaration, not into `args`, so the Command has to
      // outlive the line.
      line.given_.emplace_back(option->name, "");
      continue;
    }
    if (i + 1 >= args.size()) {
      usageError(command, "Falta o valor de " + arg + " (" + std::string(option->value) + ").");
      return std::nullopt;
    }
    // The next argument is taken as it is, even with a leading dash, so "--day -1" gives the value
    // "-1".
    line.given_.emplace_back(option->name, args[++i]);
  }
  // Extra operands were refused above, so past this check the count matches the declaration and
  // operand(i) is valid for each declared one.
  if (line.operands_.size() < command.operands.size()) {
    usageError(command,
               "Falta o argumento " + std::string(command.operands[line.operands_.size()]) + ".");
    return std::nullopt;
  }
  for (const Option& option : command.options) {
    if (option.required && !line.has(option.name)) {
      usageError(command, "Falta a opção " + optionLabel(option) + ".");
      return std::nullopt;
    }
  }
  return line;
}

std::string usageLine(const Command& command) {
  std::string line;
  for (const std::string& item : usageItems(command)) line += (line.empty() ? "" : " ") + item;
  return line;
}

std::string helpText(const Command& command) {
  // "Uso: " fills 5 columns, hence the start at 5; later lines are indented by 7.
  std::string text = "Uso: " + filled(usageItems(command), 5, 7) + "\n\n" +
                     filled(words(command.summary), 0, 0) + "\n";
  std::size_t labelWidth = columns("-h, --help");
  for (const Option& option : command.options) {
    labelWidth = std::max(labelWidth, columns(optionLabel(option)));
  }
  text += "\nOpções:\n";
  for (const Option& option : command.options) {
    text += listRow(optionLabel(option), option.help, labelWidth);
  }
  text += listRow("-h, --help", "mostra esta ajuda", labelWidth);
  if (!command.notes.empty()) text += "\n" + std::string(command.notes) + "\n";
  if (command.examples.size() == 1) {
    text += "\nExemplo: " + std::string(command.examples[0]) + "\n";
  } else if (!command.examples.empty()) {
    text += "\nExemplos:\n";
    for (const std::string_view example : command.examples) {
      text += "  " + std::string(example) + "\n";
    }
  }
  return text;
}

int usageError(const Command& command, std::string_view message) {
  std::cerr << message << "\nPara ajuda: calvara-cli " << command.name << " --help\n";
  return 2;
}

int usageError(const CommandLine& line, std::string_view message) {
  return usageError(line.command(), message);
}

int workFailed(std::string_view message) {
  std::cerr << message << "\n";
  return 1;
}

std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end is compared to refuse
  // "3x". Empty text and numbers too large for an int come back as an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace calvara::cli
