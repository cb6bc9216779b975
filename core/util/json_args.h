// The arguments of a named call across a boundary (an action, a query, a command): one JSON
// object read member by member, with one wording of what is wrong whoever the caller is:
//   Falta o argumento «id» da acção deleteClass.
//   O argumento «day» da consulta targetMap deve ser um número inteiro.
// The first problem is kept; reads after it give empty values, so a call reads every argument it
// needs and then asks `ok()` once before it acts.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.h"

namespace calvara {

// Who takes the arguments, as the messages name it.
enum class CallKind { kAction, kQuery, kCommand };

// The JSON types a declared argument may have (the command table declares its arguments).
enum class ArgType { kString, kInteger, kNumber, kBoolean, kObject, kArray };

class JsonArgs {
 public:
  // `args` must outlive the reader. Arguments that are not a JSON object are the first problem.
  JsonArgs(const nlohmann::json& args, CallKind kind, std::string_view callName);

  bool ok() const { return error_.empty(); }
  // The first problem (ok() must be false).
  Error error() const { return Error{error_}; }
  // Records a problem of the call found by its body, unless one was found before.
  void fail(std::string message);

  // Whether `key` is present with `type`; records the problem when not.
  bool check(std::string_view key, ArgType type);

  // Required arguments.
  std::string text(std::string_view key);
  int integer(std::string_view key);
  double number(std::string_view key);
  bool boolean(std::string_view key);
  const nlohmann::json& object(std::string_view key);
  // Any JSON value, null included.
  const nlohmann::json& value(std::string_view key);
  std::vector<std::string> texts(std::string_view key);
  std::vector<int> integers(std::string_view key);
  // A number, or null for none.
  std::optional<double> numberOrNull(std::string_view key);

  // Optional arguments: absent (or null, for a text) gives the fallback; another type is a
  // problem.
  std::optional<std::string> optionalText(std::string_view key);
  std::optional<int> optionalInteger(std::string_view key);
  double number(std::string_view key, double fallback);
  bool boolean(std::string_view key, bool fallback);

 private:
  const nlohmann::json* find(std::string_view key);
  void wrongType(std::string_view key, std::string_view typeName);

  const nlohmann::json& args_;
  std::string callName_;  // "da acção deleteClass"
  std::string error_;
};

}  // namespace calvara
