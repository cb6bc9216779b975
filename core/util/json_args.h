// The arguments of a named call across a boundary (an action, a query, a command): each call
// declares its arguments once in its table (ArgSpec: name, JSON type, whether it may be left
// out or null, and the TypeScript type the UI's catalogue is written with), and the arguments
// it gets are checked against that declaration before the call runs, with the wording of every
// JSON reader (core/util/member_reader.h):
//   A acção deleteClass tem argumentos inválidos (id: campo obrigatório em falta).
//   A consulta targetMap tem argumentos inválidos (days.1: esperava-se um número inteiro).
// The call then reads what it declared; a read of an argument it did not declare is a fault of
// the call (an assertion in debug builds, a refusal otherwise). After the first problem reads
// give empty values, so a call reads every argument it needs and then asks `ok()` once.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.h"

namespace calvara {

// Who takes the arguments, as the messages name it.
enum class CallKind { kAction, kQuery, kCommand };

// The JSON type of an argument.
enum class ArgType {
  kString,
  kInteger,
  kNumber,
  kBoolean,
  kObject,
  kArray,
  kStrings,
  kIntegers,
  kAny
};

enum class Presence {
  kRequired,  // present, of its type
  kNullable,  // present, of its type or null
  kOptional,  // absent, null or of its type
};

struct ArgSpec {
  std::string_view name;
  ArgType type;
  Presence presence = Presence::kRequired;
  // The TypeScript type of the argument, where it says more than the JSON type (the name of an
  // interface of the UI's bridge, a union); empty gives the JSON type's.
  std::string_view ts = {};
};

class JsonArgs {
 public:
  // `args` must outlive the reader. Checks `args` against `declared` at once.
  JsonArgs(const nlohmann::json& args, CallKind kind, std::string_view callName,
           std::span<const ArgSpec> declared);

  bool ok() const { return error_.empty(); }
  // The first problem (ok() must be false).
  Error error() const { return Error{error_}; }
  // Records a problem of the call found by its body, unless one was found before.
  void fail(std::string message);

  // Declared arguments, as declared (an optional one absent or null gives nothing or the
  // fallback).
  std::string text(std::string_view key);
  int integer(std::string_view key);
  double number(std::string_view key);
  bool boolean(std::string_view key);
  const nlohmann::json& object(std::string_view key);
  // Any JSON value, null included.
  const nlohmann::json& value(std::string_view key);
  std::vector<std::string> texts(std::string_view key);
  std::vector<int> integers(std::string_view key);
  std::optional<double> numberOrNull(std::string_view key);
  std::optional<std::string> optionalText(std::string_view key);
  std::optional<int> optionalInteger(std::string_view key);
  double number(std::string_view key, double fallback);
  bool boolean(std::string_view key, bool fallback);

 private:
  // The argument `key` when it was declared with `type` and holds a value; nullptr otherwise.
  const nlohmann::json* find(std::string_view key, ArgType type);

  const nlohmann::json& args_;
  std::string_view kindName_;  // "A acção"
  std::string callName_;
  std::span<const ArgSpec> declared_;
  std::string error_;
};

// What the UI's catalogue says of one call: its name, its arguments and the TypeScript type of
// its answer (the name of an interface of the UI's bridge, "null", "string", …).
struct CallInfo {
  std::string_view name;
  std::span<const ArgSpec> args;
  std::string_view answer;
};

// The TypeScript type an argument is declared with in the UI's catalogue.
std::string argTsType(const ArgSpec& arg);

}  // namespace calvara
