// A strict JSON reader that keeps what a JavaScript reader keeps: object members in the order
// read (a repeated key keeps its first place and its last value), numbers as doubles, and an
// unpaired UTF-16 surrogate escape ("\ud800" alone) as a WTF-8 three-byte unit, so that text
// survives a read and write unchanged (json_text.h escapes such a unit again).
// Input must be UTF-8; invalid UTF-8 is refused like any other malformed text.
// Strings and keys are views: into the parsed text where they hold no escape (so the text must
// outlive the tree), otherwise into storage the root value owns.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.h"

namespace calvara {

struct JsonMember;

struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

  Kind kind = Kind::kNull;
  bool boolean = false;
  double number = 0;
  std::string_view text;            // kString
  std::vector<JsonValue> items;     // kArray
  std::vector<JsonMember> members;  // kObject, in the order read
  // Only on the root: the unescaped strings the views of the tree point at.
  std::vector<std::unique_ptr<std::string>> unescaped;

  bool isNull() const { return kind == Kind::kNull; }
  bool isObject() const { return kind == Kind::kObject; }
  // The member named `key` of an object, or nullptr.
  const JsonValue* find(std::string_view key) const;
};

struct JsonMember {
  std::string_view key;
  JsonValue value;
};

// Nesting deeper than this is refused rather than risking the stack.
inline constexpr int kMaxJsonDepth = 256;

// Parses one JSON value surrounded by optional white space. The error names the byte offset.
// The result's strings may point into `text`: keep it alive while the result is used.
Result<JsonValue> parseJson(std::string_view text);

}  // namespace calvara
