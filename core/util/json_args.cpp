#include "core/util/json_args.h"

#include <algorithm>
#include <limits>

namespace calvara {

namespace {

using json = nlohmann::json;

const json& nullValue() {
  static const json kNull;
  return kNull;
}

std::string_view ownerOf(CallKind kind) {
  switch (kind) {
    case CallKind::kAction:
      return "da acção ";
    case CallKind::kQuery:
      return "da consulta ";
    case CallKind::kCommand:
      return "do comando ";
  }
  return "de ";
}

bool isInt(const json& value) {
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()};
  }
  if (!value.is_number_integer()) return false;
  const auto n = value.get<std::int64_t>();
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

bool hasType(const json& value, ArgType type) {
  switch (type) {
    case ArgType::kString:
      return value.is_string();
    case ArgType::kInteger:
      return isInt(value);
    case ArgType::kNumber:
      return value.is_number();
    case ArgType::kBoolean:
      return value.is_boolean();
    case ArgType::kObject:
      return value.is_object();
    case ArgType::kArray:
      return value.is_array();
  }
  return false;
}

std::string_view typeName(ArgType type) {
  switch (type) {
    case ArgType::kString:
      return "texto";
    case ArgType::kInteger:
      return "um número inteiro";
    case ArgType::kNumber:
      return "um número";
    case ArgType::kBoolean:
      return "verdadeiro ou falso";
    case ArgType::kObject:
      return "um objecto";
    case ArgType::kArray:
      return "uma lista";
  }
  return "?";
}

}  // namespace

JsonArgs::JsonArgs(const json& args, CallKind kind, std::string_view callName)
    : args_(args), callName_(std::string(ownerOf(kind)) + std::string(callName)) {
  if (!args_.is_object()) fail("Os argumentos " + callName_ + " devem ser um objecto JSON.");
}

void JsonArgs::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

const json* JsonArgs::find(std::string_view key) {
  if (!ok()) return nullptr;
  const auto it = args_.find(key);
  if (it == args_.end()) {
    fail("Falta o argumento «" + std::string(key) + "» " + callName_ + ".");
    return nullptr;
  }
  return &*it;
}

void JsonArgs::wrongType(std::string_view key, std::string_view name) {
  fail("O argumento «" + std::string(key) + "» " + callName_ + " deve ser " + std::string(name) +
       ".");
}

bool JsonArgs::check(std::string_view key, ArgType type) {
  const json* value = find(key);
  if (!value) return false;
  if (hasType(*value, type)) return true;
  wrongType(key, typeName(type));
  return false;
}

std::string JsonArgs::text(std::string_view key) {
  return check(key, ArgType::kString) ? args_.find(key)->get<std::string>() : std::string();
}

int JsonArgs::integer(std::string_view key) {
  return check(key, ArgType::kInteger) ? args_.find(key)->get<int>() : 0;
}

double JsonArgs::number(std::string_view key) {
  return check(key, ArgType::kNumber) ? args_.find(key)->get<double>() : 0;
}

bool JsonArgs::boolean(std::string_view key) {
  return check(key, ArgType::kBoolean) && args_.find(key)->get<bool>();
}

const json& JsonArgs::object(std::string_view key) {
  return check(key, ArgType::kObject) ? *args_.find(key) : nullValue();
}

const json& JsonArgs::value(std::string_view key) {
  const json* value = find(key);
  return value ? *value : nullValue();
}

std::vector<std::string> JsonArgs::texts(std::string_view key) {
  const json* value = find(key);
  if (!value) return {};
  if (!value->is_array() ||
      !std::all_of(value->begin(), value->end(), [](const json& v) { return v.is_string(); })) {
    wrongType(key, "uma lista de textos");
    return {};
  }
  return value->get<std::vector<std::string>>();
}

std::vector<int> JsonArgs::integers(std::string_view key) {
  const json* value = find(key);
  if (!value) return {};
  if (!value->is_array() || !std::all_of(value->begin(), value->end(), isInt)) {
    wrongType(key, "uma lista de números inteiros");
    return {};
  }
  return value->get<std::vector<int>>();
}

std::optional<double> JsonArgs::numberOrNull(std::string_view key) {
  const json* value = find(key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_number()) {
    wrongType(key, "um número ou null");
    return std::nullopt;
  }
  return value->get<double>();
}

std::optional<std::string> JsonArgs::optionalText(std::string_view key) {
  if (!ok() || !args_.contains(key) || args_.at(key).is_null()) return std::nullopt;
  const std::string value = text(key);
  return ok() ? std::optional(value) : std::nullopt;
}

std::optional<int> JsonArgs::optionalInteger(std::string_view key) {
  if (!ok() || !args_.contains(key) || args_.at(key).is_null()) return std::nullopt;
  const int value = integer(key);
  return ok() ? std::optional(value) : std::nullopt;
}

double JsonArgs::number(std::string_view key, double fallback) {
  if (!ok() || !args_.contains(key)) return fallback;
  return number(key);
}

bool JsonArgs::boolean(std::string_view key, bool fallback) {
  if (!ok() || !args_.contains(key)) return fallback;
  return boolean(key);
}

}  // namespace calvara
