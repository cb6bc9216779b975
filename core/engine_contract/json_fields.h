// Small helpers that read typed fields out of nlohmann-json objects without exceptions, each
// failure carrying a Portuguese message that names the key and where it is. `where` is said with
// its preposition ("no resultado", "em \"placements\" (entrada 2)"), since Portuguese contracts
// "em o" to "no".
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace calvara::json_fields {

using Json = nlohmann::json;

// Collects the first failure; later reads after a failure are ignored.
class FieldReader {
 public:
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(const std::string& message) {
    if (error_.empty()) error_ = message;
  }

  const Json* member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object()) {
      fail("Esperava-se um objecto JSON " + where + ".");
      return nullptr;
    }
    auto it = object.find(key);
    if (it == object.end()) {
      fail("Falta o campo \"" + std::string(key) + "\" " + where + ".");
      return nullptr;
    }
    return &*it;
  }

  std::string text(const Json& object, const char* key, const std::string& where) {
    const Json* v = member(object, key, where);
    if (!v) return {};
    if (!v->is_string()) {
      wrongType(key, where, "um texto");
      return {};
    }
    return v->get<std::string>();
  }

  int integer(const Json& object, const char* key, const std::string& where) {
    const Json* v = member(object, key, where);
    if (!v) return 0;
    return asInteger(*v, key, where).value_or(0);
  }

  double number(const Json& object, const char* key, const std::string& where) {
    const Json* v = member(object, key, where);
    if (!v) return 0;
    if (!v->is_number()) {
      wrongType(key, where, "um número");
      return 0;
    }
    return v->get<double>();
  }

  std::optional<int> optionalInteger(const Json& object, const char* key,
                                     const std::string& where) {
    const Json* v = member(object, key, where);
    if (!v || v->is_null()) return std::nullopt;
    return asInteger(*v, key, where);
  }

  std::optional<std::string> optionalText(const Json& object, const char* key,
                                          const std::string& where) {
    const Json* v = member(object, key, where);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) {
      wrongType(key, where, "um texto ou null");
      return std::nullopt;
    }
    return v->get<std::string>();
  }

  bool boolean(const Json& object, const char* key, const std::string& where) {
    const Json* v = member(object, key, where);
    if (!v) return false;
    if (!v->is_boolean()) {
      wrongType(key, where, "verdadeiro ou falso");
      return false;
    }
    return v->get<bool>();
  }

  const Json* list(const Json& object, const char* key, const std::string& where) {
    const Json* v = member(object, key, where);
    if (!v) return nullptr;
    if (!v->is_array()) {
      wrongType(key, where, "uma lista");
      return nullptr;
    }
    return v;
  }

  std::optional<int> asInteger(const Json& v, const char* key, const std::string& where) {
    if (v.is_number_integer()) {
      auto n = v.get<long long>();
      if (n >= -2000000000LL && n <= 2000000000LL) return static_cast<int>(n);
    } else if (v.is_number_float()) {
      // The range first: converting a double beyond it to an integer is undefined.
      const double d = v.get<double>();
      if (d >= -2e9 && d <= 2e9 && d == std::trunc(d)) return static_cast<int>(d);
    }
    wrongType(key, where, "um número inteiro");
    return std::nullopt;
  }

 private:
  void wrongType(const char* key, const std::string& where, const char* expected) {
    fail("O campo \"" + std::string(key) + "\" " + where + " devia ser " + expected + ".");
  }

  std::string error_;
};

}  // namespace calvara::json_fields
