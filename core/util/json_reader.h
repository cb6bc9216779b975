// A strict JSON reader that keeps what a JavaScript reader keeps: object members in the order
// read (a repeated key keeps its first place and its last value) and numbers as doubles. An
// unpaired UTF-16 surrogate escape ("\ud800" alone) becomes U+FFFD, as no UTF-8 text can hold
// it: what is read can always be shown and written again.
// Input must be UTF-8; invalid UTF-8 is refused like any other malformed text.
//
// Memory stays a small multiple of the text: a first pass counts the items of every array and
// the members of every object, so the parse fills exact slices of two arrays and moves nothing;
// a value takes 16 bytes, a member 32. Strings are views: into the parsed text where they hold
// no escape (so the text must outlive the document), otherwise into storage the document owns.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.h"

namespace calvara {

struct JsonMember;

class JsonValue {
 public:
  enum class Kind : std::uint8_t { kNull, kBool, kNumber, kString, kArray, kObject };

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::kNull; }
  bool isObject() const { return kind_ == Kind::kObject; }
  bool boolean() const { return boolean_; }
  double number() const { return kind_ == Kind::kNumber ? number_ : 0; }
  std::string_view text() const {
    return kind_ == Kind::kString ? std::string_view(text_, size_) : std::string_view();
  }
  // The items of an array (empty for anything else).
  std::span<const JsonValue> items() const;
  // The members of an object, in the order read (empty for anything else).
  std::span<const JsonMember> members() const;
  // The member named `key` of an object, or nullptr.
  const JsonValue* find(std::string_view key) const;

 private:
  friend class JsonParser;

  Kind kind_ = Kind::kNull;
  bool boolean_ = false;
  std::uint32_t size_ = 0;  // bytes of a text, items or members of a container
  union {
    double number_ = 0;
    const char* text_;
    const JsonValue* items_;
    const JsonMember* members_;
  };
};

struct JsonMember {
  std::string_view key;
  JsonValue value;
};

// A parsed text: its root value and the storage its containers and unescaped strings live in.
class JsonDocument {
 public:
  const JsonValue& root() const { return root_; }

 private:
  friend class JsonParser;

  JsonValue root_;
  std::vector<JsonValue> items_;
  std::vector<JsonMember> members_;
  std::deque<std::string> unescaped_;
};

// Nesting deeper than this is refused rather than risking the stack.
inline constexpr int kMaxJsonDepth = 256;

// Parses one JSON value surrounded by optional white space. The error names the byte offset.
// The result's strings may point into `text`: keep it alive while the result is used.
Result<JsonDocument> parseJson(std::string_view text);

}  // namespace calvara
