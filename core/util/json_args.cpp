/*
 * Checks a call's JSON arguments against their declarations once, in the constructor, and then
 * hands them out by name. The getters go through find, which gives nullptr for an undeclared read,
 * after a recorded error, or for an absent or null argument; they turn that into an empty value, a
 * null or the fallback. The state they share is error_: once it is set, later reads yield no
 * argument values. Separately, argTsType writes a declaration as a TypeScript type.
 */
#include "core/util/json_args.h"

#include <algorithm>
#include <cassert>

#include "core/util/member_reader.h"

namespace calvara {

namespace {

using json = nlohmann::json;
using Kind = JsonValue::Kind;

const json& nullValue() {
  // Static, so that object and value have something lasting to refer to when there is no argument
  // to return.
  static const json kNull;
  return kNull;
}

std::string_view kindNameOf(CallKind kind) {
  switch (kind) {
    case CallKind::kAction:
      return "A acção";
    case CallKind::kQuery:
      return "A consulta";
    case CallKind::kCommand:
      return "O comando";
  }
  return "A chamada";
}

// Whether `v` is a value of the declared type (null where the argument may be null).
bool checkValue(MemberReader& r, const json& v, const ArgSpec& arg) {
  // Null passes for kNullable and kOptional alike; the difference between them, whether the member
  // may be absent, is settled in the constructor.
  const bool orNull = arg.presence != Presence::kRequired;
  if (orNull && v.is_null()) return true;
  // These two take the integers the reader hands back; they are dropped, since only the verdict
  // matters here.
  int whole = 0;
  std::optional<int> wholeOrNull;
  switch (arg.type) {
    case ArgType::kString:
      return r.is(v, Kind::kString, orNull);
    case ArgType::kInteger:
      return orNull ? r.integerOrNull(v, wholeOrNull) : r.integer(v, whole);
    case ArgType::kNumber:
      return r.is(v, Kind::kNumber, orNull);
    case ArgType::kBoolean:
      return r.is(v, Kind::kBool, orNull);
    case ArgType::kObject:
      return r.is(v, Kind::kObject, orNull);
    case ArgType::kArray:
      return r.is(v, Kind::kArray, orNull);
    case ArgType::kStrings:
      // The permission to be null covers the array itself; its items are checked without orNull.
      return r.is(v, Kind::kArray, orNull) &&
             r.items(v, [&](const json& item, size_t) { return r.is(item, Kind::kString); });
    case ArgType::kIntegers:
      return r.is(v, Kind::kArray, orNull) &&
             r.items(v, [&](const json& item, size_t) { return r.integer(item, whole); });
    case ArgType::kAny:
      return true;
  }
  return false;
}

}  // namespace

JsonArgs::JsonArgs(const json& args, CallKind kind, std::string_view callName,
                   std::span<const ArgSpec> declared)
    : args_(args), kindName_(kindNameOf(kind)), callName_(callName), declared_(declared) {
  MemberReader r;
  // Arguments that are not an object skip the loop, and the breach is reported below.
  if (r.object(args_)) {
    for (const ArgSpec& arg : declared_) {
      // Covers absence only. A member that is present but null is left to checkValue.
      const bool mayBeMissing = arg.presence == Presence::kOptional;
      if (!r.member(
              args_, arg.name, [&](const json& v) { return checkValue(r, v, arg); },
              mayBeMissing)) {
        break;
      }
    }
  }
  if (!r.ok()) {
    fail(std::string(kindName_) + " " + callName_ + " tem argumentos inválidos (" + r.breach() +
         ").");
  }
}

void JsonArgs::fail(std::string message) {
  // The first message stays, since later problems may merely follow from it.
  if (error_.empty()) error_ = std::move(message);
}

const json* JsonArgs::find(std::string_view key, ArgType type) {
  const auto arg = std::find_if(declared_.begin(), declared_.end(),
                                [&](const ArgSpec& a) { return a.name == key; });
  // An argument declared kAny may be read through any getter, but its JSON type was not checked,
  // so the caller must know it: reading a number with text makes the conversion throw. The reverse
  // does not hold: value asks for kAny, so it refuses an argument declared kString.
  const bool declared = arg != declared_.end() && (arg->type == type || arg->type == ArgType::kAny);
  assert(declared && "an argument read as its call declares it");
  if (!declared) {
    fail(std::string(kindName_) + " " + callName_ + " lê o argumento «" + std::string(key) +
         "», que não declara.");
  }
  // Also stops reads after a failed check in the constructor, so the getters can convert without
  // testing types again.
  if (!ok()) return nullptr;
  const auto it = args_.find(key);
  return it == args_.end() || it->is_null() ? nullptr : &*it;
}

std::string JsonArgs::text(std::string_view key) {
  const json* v = find(key, ArgType::kString);
  return v ? v->get<std::string>() : std::string();
}

int JsonArgs::integer(std::string_view key) {
  const json* v = find(key, ArgType::kInteger);
  // Reading a double works whether the JSON library stored the number as an integer or as floating
  // point. The cast relies on the check made by checkValue.
  return v ? static_cast<int>(v->get<double>()) : 0;
}

double JsonArgs::number(std::string_view key) {
  const json* v = find(key, ArgType::kNumber);
  return v ? v->get<double>() : 0;
}

bool JsonArgs::boolean(std::string_view key) {
  const json* v = find(key, ArgType::kBoolean);
  return v && v->get<bool>();
}

const json& JsonArgs::object(std::string_view key) {
  const json* v = find(key, ArgType::kObject);
  // The reference points into the caller's JSON, not into a copy, so it lasts as long as that
  // does.
  return v ? *v : nullValue();
}

const json& JsonArgs::value(std::string_view key) {
  const json* v = find(key, ArgType::kAny);
  return v ? *v : nullValue();
}

std::vector<std::string> JsonArgs::texts(std::string_view key) {
  const json* v = find(key, ArgType::kStrings);
  return v ? v->get<std::vector<std::string>>() : std::vector<std::string>();
}

std::vector<int> JsonArgs::integers(std::string_view key) {
  const json* v = find(key, ArgType::kIntegers);
  std::vector<int> out;
  if (v) {
    for (const json& item : *v) out.push_back(static_cast<int>(item.get<double>()));
  }
  return out;
}

std::optional<double> JsonArgs::numberOrNull(std::string_view key) {
  const json* v = find(key, ArgType::kNumber);
  // Keeps a given 0 apart from no value, which number(key) reports as 0 too.
  return v ? std::optional(v->get<double>()) : std::nullopt;
}

std::optional<std::string> JsonArgs::optionalText(std::string_view key) {
  const json* v = find(key, ArgType::kString);
  return v ? std::optional(v->get<std::string>()) : std::nullopt;
}

std::optional<int> JsonArgs::optionalInteger(std::string_view key) {
  const json* v = find(key, ArgType::kInteger);
  return v ? std::optional(static_cast<int>(v->get<double>())) : std::nullopt;
}

double JsonArgs::number(std::string_view key, double fallback) {
  // The fallback is also what comes back after an error, so the result means something only while
  // ok() holds.
  return numberOrNull(key).value_or(fallback);
}

bool JsonArgs::boolean(std::string_view key, bool fallback) {
  const json* v = find(key, ArgType::kBoolean);
  return v ? v->get<bool>() : fallback;
}

std::string argTsType(const ArgSpec& arg) {
  std::string type(arg.ts);
  // A declared TypeScript type wins over the one derived from the JSON type.
  if (type.empty()) {
    switch (arg.type) {
      case ArgType::kString:
        type = "string";
        break;
      case ArgType::kInteger:
      case ArgType::kNumber:
        type = "number";
        break;
      case ArgType::kBoolean:
        type = "boolean";
        break;
      case ArgType::kObject:
        type = "Record<string, unknown>";
        break;
      case ArgType::kArray:
        type = "unknown[]";
        break;
      case ArgType::kStrings:
        type = "string[]";
        break;
      case ArgType::kIntegers:
        type = "number[]";
        break;
      case ArgType::kAny:
        type = "unknown";
        break;
    }
  }
  // A nullable or optional integer gives "number | null"; the text does not tell the two apart.
  // For kAny nothing is added, since "unknown" already includes null.
  return arg.presence == Presence::kRequired || arg.type == ArgType::kAny ? type : type + " | null";
}

}  // namespace calvara
