// JSON text output shared by every part that writes JSON: the school file, the engine problem,
// results for the user interface. Escaping and number formatting match what a JavaScript
// reader produces with JSON.stringify, so texts hashed or compared byte for byte agree across
// the native and the browser side.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace calvara {

// Appends `text` as a JSON string literal. Escapes `"`, `\`, \b \t \n \f \r, other controls as
// \u00xx and unpaired surrogates (kept as WTF-8 three-byte units) as \udxxx, all lower-case hex;
// everything else is copied as is, except bytes that are not UTF-8, which become U+FFFD so the
// text can always be read back. A WTF-8 high surrogate directly followed by a low one is
// written as the character they form, since a JavaScript string would hold a valid pair there.
void appendJsonString(std::string& out, std::string_view text);

// Appends a number the way JavaScript's Number.prototype.toString writes it (60, 0.5, 1e+21,
// 1.5e-7). Non-finite values are written as null, as JSON.stringify does.
void appendJsonNumber(std::string& out, double value);

// Streaming writer. indent 0 gives the compact form; indent n > 0 gives JSON.stringify's pretty
// form with n blanks per level (empty containers stay "[]" and "{}").
class JsonWriter {
 public:
  explicit JsonWriter(int indent = 0) : indent_(indent) {}

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // Names the next member of the current object.
  void key(std::string_view name);

  void value(std::string_view text);
  void value(const char* text) { value(std::string_view(text)); }
  void value(const std::string& text) { value(std::string_view(text)); }
  void value(double number);
  void value(int number) { value(static_cast<double>(number)); }
  void value(bool flag);
  void null();

  // Room for `bytes` of text, so that a large text is not copied as it grows.
  void reserve(size_t bytes) { out_.reserve(bytes); }

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }
  // Hands the text written so far to `sink` and forgets it, so that a large text can go out in
  // pieces instead of being held whole.
  template <class Sink>
  void drain(Sink&& sink) {
    sink(std::string_view(out_));
    out_.clear();
  }

 private:
  void beforeValue();
  void newline(size_t depth);

  struct Level {
    bool isObject;
    size_t count;
  };
  int indent_;
  std::string out_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

// Writes an nlohmann value with the same rules (integers are written as the double a JavaScript
// reader would hold). Object members keep the container's own order.
std::string toJsonText(const nlohmann::json& value, int indent = 0);
std::string toJsonText(const nlohmann::ordered_json& value, int indent = 0);

}  // namespace calvara
