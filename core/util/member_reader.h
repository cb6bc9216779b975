// Reading the members of JSON objects, with one wording for every caller: the school file, the
// engine's problem and result, and the arguments of actions, queries and commands. The first
// breach is kept as "LOCATION: DESCRIPTION", LOCATION the keys and 0-based list positions joined
// by "." (empty at the top) and DESCRIPTION what the value should have been:
//   shifts.0.periods: esperava-se um número inteiro de 1 a 12
//   id: campo obrigatório em falta
// Each caller frames it in its own sentence ("O ficheiro tem dados inválidos (…).").
//
// It reads the tree of the file reader (JsonValue, core/util/json_reader.h) and nlohmann-json's
// alike. Reads after a breach do nothing and fail, so a caller may read everything it needs and
// ask ok() once; the path's keys are views of the tree or of literals, and the location text is
// only made for a breach.
#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/enum_text.h"
#include "core/util/json_reader.h"

namespace calvara {

// The value of an allowed text (see oneOf); lists of choices add their own overload.
inline std::string_view choiceValue(std::string_view value) { return value; }

// One view of both trees: the kind of a value, its members and items, its scalars.
inline JsonValue::Kind jsonKind(const JsonValue& v) { return v.kind(); }
inline const JsonValue* jsonMember(const JsonValue& object, std::string_view key) {
  return object.find(key);
}
inline std::span<const JsonValue> jsonItems(const JsonValue& list) { return list.items(); }
inline std::string_view jsonText(const JsonValue& v) { return v.text(); }
inline double jsonNumber(const JsonValue& v) { return v.number(); }
inline bool jsonBool(const JsonValue& v) { return v.boolean(); }

inline JsonValue::Kind jsonKind(const nlohmann::json& v) {
  using K = JsonValue::Kind;
  if (v.is_object()) return K::kObject;
  if (v.is_array()) return K::kArray;
  if (v.is_string()) return K::kString;
  if (v.is_number()) return K::kNumber;
  if (v.is_boolean()) return K::kBool;
  return K::kNull;
}
inline const nlohmann::json* jsonMember(const nlohmann::json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}
inline std::span<const nlohmann::json> jsonItems(const nlohmann::json& list) {
  return list.get_ref<const nlohmann::json::array_t&>();
}
inline std::string_view jsonText(const nlohmann::json& v) {
  return v.get_ref<const std::string&>();
}
inline double jsonNumber(const nlohmann::json& v) { return v.get<double>(); }
inline bool jsonBool(const nlohmann::json& v) { return v.get<bool>(); }

class MemberReader {
 public:
  using Kind = JsonValue::Kind;

  bool ok() const { return breach_.empty(); }
  // "LOCATION: DESCRIPTION" of the first breach (ok() must be false).
  const std::string& breach() const { return breach_; }

  // Records a breach at the current location; always false.
  bool fail(std::string_view description) {
    if (!ok()) return false;
    const std::string at = location();
    breach_ = at.empty() ? std::string(description) : at + ": " + std::string(description);
    return false;
  }

  // Runs `read(value)` on the member `key` of `object`, with the key on the path. A missing
  // member is a breach unless `mayBeMissing`, when `read` is not called.
  template <class Node, class F>
  bool member(const Node& object, std::string_view key, F&& read, bool mayBeMissing = false) {
    if (!ok()) return false;
    path_.push_back({key, 0, false});
    const Node* v = jsonMember(object, key);
    const bool done = v ? read(*v) : (mayBeMissing || fail("campo obrigatório em falta"));
    if (done) path_.pop_back();
    return done;
  }

  // Runs `read(item, index)` on each item of a list, with the position on the path.
  template <class Node, class F>
  bool items(const Node& v, F&& read) {
    if (!ok()) return false;
    if (!is(v, Kind::kArray)) return false;
    const auto list = jsonItems(v);
    for (size_t i = 0; i < list.size(); ++i) {
      path_.push_back({{}, i, true});
      if (!read(list[i], i)) return false;
      path_.pop_back();
    }
    return true;
  }

  // Fails at `key` of item `index` of the list being read, which repeats item `firstIndex`.
  bool repeated(size_t index, std::string_view key, size_t firstIndex) {
    const std::string list = location();
    path_.push_back({{}, index, true});
    path_.push_back({key, 0, false});
    return fail("identificador repetido, já usado em " + list + "." + std::to_string(firstIndex));
  }

  // The member `key` as a location, for reads that walk an object's members themselves.
  void enter(std::string_view key) { path_.push_back({key, 0, false}); }
  void leave() { path_.pop_back(); }

  // What a value of each kind is called in a description ("esperava-se um texto").
  static std::string_view kindName(Kind kind) {
    switch (kind) {
      case Kind::kString:
        return "um texto";
      case Kind::kBool:
        return "verdadeiro ou falso";
      case Kind::kNumber:
        return "um número";
      case Kind::kObject:
        return "um objecto";
      case Kind::kArray:
        return "uma lista";
      case Kind::kNull:
        break;
    }
    return "null";
  }

  // Whether `v` is of `kind` (or null, when `orNull`); a breach when not.
  template <class Node>
  bool is(const Node& v, Kind kind, bool orNull = false) {
    if (jsonKind(v) == kind || (orNull && jsonKind(v) == Kind::kNull)) return true;
    return fail("esperava-se " + std::string(kindName(kind)) + (orNull ? " ou null" : ""));
  }

  // The values. Each checks its kind and stores what it read.
  template <class Node>
  bool object(const Node& v) {
    return is(v, Kind::kObject);
  }
  template <class Node>
  bool text(const Node& v, std::string& out) {
    if (!is(v, Kind::kString)) return false;
    out = jsonText(v);
    return true;
  }
  template <class Node>
  bool textOrNull(const Node& v, std::optional<std::string>& out) {
    if (jsonKind(v) == Kind::kNull) {
      out.reset();
      return true;
    }
    if (!is(v, Kind::kString, true)) return false;
    out = jsonText(v);
    return true;
  }
  template <class Node>
  bool boolean(const Node& v, bool& out) {
    if (!is(v, Kind::kBool)) return false;
    out = jsonBool(v);
    return true;
  }
  template <class Node>
  bool number(const Node& v, double& out) {
    if (!is(v, Kind::kNumber)) return false;
    if (!std::isfinite(jsonNumber(v))) return fail("esperava-se um número");
    out = jsonNumber(v);
    return true;
  }
  // A whole number (2.0 counts) within the range of int.
  template <class Node>
  bool integer(const Node& v, int& out) {
    if (!isWhole(v)) return fail("esperava-se um número inteiro");
    return storeInt(jsonNumber(v), out);
  }
  template <class Node>
  bool integerOrNull(const Node& v, std::optional<int>& out) {
    if (jsonKind(v) == Kind::kNull) {
      out.reset();
      return true;
    }
    if (!isWhole(v)) return fail("esperava-se um número inteiro ou null");
    int n = 0;
    if (!storeInt(jsonNumber(v), n)) return false;
    out = n;
    return true;
  }
  // A whole number from `low` to `high`; a range of two values is said as the two.
  template <class Node>
  bool integerIn(const Node& v, int& out, int low, int high) {
    if (!integer(v, out)) return false;
    if (out >= low && out <= high) return true;
    if (high == low + 1) {
      return fail("esperava-se " + std::to_string(low) + " ou " + std::to_string(high));
    }
    return fail("esperava-se um número inteiro de " + std::to_string(low) + " a " +
                std::to_string(high));
  }
  template <class Node>
  bool integerAtLeast(const Node& v, int& out, int low) {
    if (!integer(v, out)) return false;
    return out >= low ||
           fail("esperava-se um número inteiro igual ou superior a " + std::to_string(low));
  }
  template <class Node>
  bool texts(const Node& v, std::vector<std::string>& out) {
    out.clear();
    return items(v, [&](const Node& item, size_t) { return text(item, out.emplace_back()); });
  }
  template <class Node>
  bool integers(const Node& v, std::vector<int>& out) {
    out.clear();
    return items(v, [&](const Node& item, size_t) { return integer(item, out.emplace_back()); });
  }
  // One of `allowed` (each a text, or anything with a choiceValue), or the empty text when
  // `orEmpty`; said as «"a", "b" ou "c"» («"a", "b" ou um texto vazio»).
  template <class Node, class Values>
  bool oneOf(const Node& v, std::string& out, const Values& allowed, bool orEmpty = false) {
    if (jsonKind(v) == Kind::kString) {
      const std::string_view text = jsonText(v);
      bool found = orEmpty && text.empty();
      for (const auto& a : allowed) found = found || choiceValue(a) == text;
      if (found) {
        out = text;
        return true;
      }
    }
    return fail("esperava-se " + alternatives(allowed, orEmpty ? "um texto vazio" : ""));
  }

  // A value of an enumeration, by the texts of its table (core/util/enum_text.h).
  template <class Node, class E, size_t N>
  bool enumeration(const Node& v, E& out, const EnumText<E> (&table)[N]) {
    const auto value =
        jsonKind(v) == Kind::kString ? valueOf(table, jsonText(v)) : std::optional<E>();
    if (!value) return fail("esperava-se " + alternatives(table));
    out = *value;
    return true;
  }
  template <class Node, class E, size_t N>
  bool enumerationOrNull(const Node& v, std::optional<E>& out, const EnumText<E> (&table)[N]) {
    if (jsonKind(v) == Kind::kNull) {
      out.reset();
      return true;
    }
    const auto value =
        jsonKind(v) == Kind::kString ? valueOf(table, jsonText(v)) : std::optional<E>();
    if (!value) return fail("esperava-se " + alternatives(table, "null"));
    out = value;
    return true;
  }

  // The texts a value may take, quoted, the last joined by "ou", and `last` (unquoted) after them.
  template <class Values>
  static std::string alternatives(const Values& allowed, std::string_view last = {}) {
    std::vector<std::string> said;
    for (const auto& a : allowed) said.push_back("\"" + std::string(choiceValue(a)) + "\"");
    if (!last.empty()) said.emplace_back(last);
    std::string text;
    for (size_t i = 0; i < said.size(); ++i) {
      text += i == 0 ? "" : i + 1 == said.size() ? " ou " : ", ";
      text += said[i];
    }
    return text;
  }

 private:
  template <class Node>
  static bool isWhole(const Node& v) {
    if (jsonKind(v) != Kind::kNumber) return false;
    const double d = jsonNumber(v);
    return std::isfinite(d) && d == std::floor(d);
  }
  bool storeInt(double d, int& out) {
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
      return fail("número inteiro fora do intervalo admitido");
    }
    out = static_cast<int>(d);
    return true;
  }

  std::string location() const {
    std::string text;
    for (const auto& part : path_) {
      if (!text.empty()) text += '.';
      if (part.isIndex) {
        text += std::to_string(part.index);
      } else {
        text += part.key;
      }
    }
    return text;
  }

  struct PathPart {
    std::string_view key;
    size_t index;
    bool isIndex;
  };
  std::vector<PathPart> path_;
  std::string breach_;
};

}  // namespace calvara
