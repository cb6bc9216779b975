/*
 * Turns values into JSON text appended to a string. Each JsonWriter call first goes through
 * beforeValue or key, which place commas and line breaks from a stack of open containers, and then
 * appends its text, strings through appendJsonString and numbers through appendJsonNumber.
 * toJsonText walks an nlohmann tree recursively, drives a writer with it and takes the text. Calls
 * must nest: a key before the value of each object member, and each begin closed by the matching
 * end. Only asserts check this order.
 */
#include "core/util/json_text.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/util/float_text.h"
#include "core/util/text.h"

namespace calvara {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendUnitEscape(std::string& out, unsigned unit) {
  out += "\\u";
  out += kHex[(unit >> 12) & 0xF];
  out += kHex[(unit >> 8) & 0xF];
  out += kHex[(unit >> 4) & 0xF];
  out += kHex[unit & 0xF];
}

// The surrogate held by a WTF-8 three-byte unit at `p`, or 0 when there is none.
unsigned surrogateAt(std::string_view text, size_t p) {
  // Also answers 0 for a position at or past the end, so appendJsonString can probe for the second
  // half of a pair without a check of its own.
  if (p + 3 > text.size()) return 0;
  auto b0 = static_cast<unsigned char>(text[p]);
  auto b1 = static_cast<unsigned char>(text[p + 1]);
  auto b2 = static_cast<unsigned char>(text[p + 2]);
  if (b0 != 0xED || b1 < 0xA0 || b1 > 0xBF || (b2 & 0xC0) != 0x80) return 0;
  // The lead ED stands for 0xD000 and the other two bytes add six bits each: ED A0 BD gives 0xD000
  // | 0x800 | 0x3D = 0xD83D.
  return 0xD000u | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Writes the four-byte form only, so `cp` must be 0x10000 or more; a joined surrogate pair always
// is.
void appendUtf8(std::string& out, unsigned cp) {
  out += static_cast<char>(0xF0 | (cp >> 18));
  out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  size_t i = 0;
  while (i < text.size()) {
    // Runs of plain ASCII and well-formed UTF-8 characters other than surrogates go out in one
    // piece: they are copied as they are.
    size_t run = i;
    // The run ends at an ASCII byte where plainJsonRunEnd stopped, at a surrogate, or at a
    // malformed byte; the code below deals with that one spot and the outer loop starts a new run.
    while (run < text.size()) {
      run = plainJsonRunEnd(text, run);
      if (run == text.size() || static_cast<unsigned char>(text[run]) < 0x80) break;
      const size_t length = surrogateAt(text, run) != 0 ? 0 : utf8Length(text, run);
      if (length == 0) break;
      run += length;
    }
    if (run > i) {
      out.append(text, i, run - i);
      i = run;
      // Going back to the loop test matters: the run may have reached the end, and text[i] below
      // must be in range.
      continue;
    }
    auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        ++i;
        continue;
      case '\\':
        out += "\\\\";
        ++i;
        continue;
      case '\b':
        out += "\\b";
        ++i;
        continue;
      case '\t':
        out += "\\t";
        ++i;
        continue;
      case '\n':
        out += "\\n";
        ++i;
        continue;
      case '\f':
        out += "\\f";
        ++i;
        continue;
      case '\r':
        out += "\\r";
        ++i;
        continue;
      default:
        break;
    }
    if (c < 0x20) {
      appendUnitEscape(out, c);
      ++i;
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    unsigned unit = surrogateAt(text, i);
    if (unit != 0) {
      // Only a high surrogate looks for a partner. A low one that comes first is escaped alone,
      // and so is a high one followed by anything but a low one.
      unsigned next = unit < 0xDC00 ? surrogateAt(text, i + 3) : 0;
      if (next >= 0xDC00) {
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, so
        // six input bytes become four.
        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        i += 6;
      } else {
        appendUnitEscape(out, unit);
        i += 3;
      }
      continue;
    }
    size_t length = utf8Length(text, i);
    if (length == 0) {
      out += kReplacement;  // a byte no reader could take back
      // Skips a single byte, so that a valid character right after the bad one is still kept.
      ++i;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
  out += '"';
}

void appendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (value == 0) {  // also -0, which JavaScript prints as 0
    out += '0';
    return;
  }
  // Whole numbers below 2^53 (nearly every number of a document) print as plain integers,
  // which is what JavaScript prints and much faster than the shortest-digits route.
  if (std::fabs(value) < 9007199254740992.0 && value == std::trunc(value)) {
    std::array<char, 24> buf;
    // Below 2^53 the cast to long long is exact, and 16 digits with a sign fit the buffer, so the
    // result needs no error check.
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<long long>(value));
    out.append(buf.data(), res.ptr);
    return;
  }
  // Shortest round-trip digits in scientific form, "d.ddde+XX", then laid out as JavaScript does.
  const std::string scientific = shortestScientific(value);
  std::string_view sci(scientific);
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  size_t ePos = sci.find('e');
  std::string digits;
  for (char ch : sci.substr(0, ePos)) {
    if (ch != '.') digits += ch;
  }
  int exp10 = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
  const int k = static_cast<int>(digits.size());
  const int n = exp10 + 1;  // value = 0.digits × 10^n
  if (negative) out += '-';
  // Every digit stands before the decimal point and zeros fill the rest: 1e20 has k = 1 and n =
  // 21, so 20 zeros follow. 1e21 has n = 22 and takes the exponent form.
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out.append(digits, 0, static_cast<size_t>(n));
    out += '.';
    out.append(digits, static_cast<size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'e';
    out += n - 1 >= 0 ? '+' : '-';
    out += std::to_string(std::abs(n - 1));
  }
}

void JsonWriter::newline(size_t depth) {
  out_ += '\n';
  out_.append(depth * static_cast<size_t>(indent_), ' ');
}

// After a key, the comma and line break are already out, so only the flag is cleared. At the top
// level nothing is needed; in an array this counts the item and separates it from the one before.
void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  assert(!level.isObject && "object members need a key");
  if (level.count++ > 0) out_ += ',';
  if (indent_ > 0) newline(levels_.size());
}

void JsonWriter::key(std::string_view name) {
  assert(!levels_.empty() && levels_.back().isObject && !afterKey_);
  Level& level = levels_.back();
  // Members are counted here and not in beforeValue, which the flag set below makes skip its own
  // separator.
  if (level.count++ > 0) out_ += ',';
  if (indent_ > 0) newline(levels_.size());
  appendJsonString(out_, name);
  out_ += indent_ > 0 ? ": " : ":";
  afterKey_ = true;
}

void JsonWriter::beginObject() {
  // Must run before the push, because the comma and indentation belong to the enclosing container.
  beforeValue();
  out_ += '{';
  levels_.push_back({true, 0});
}

void JsonWriter::beginArray() {
  beforeValue();
  out_ += '[';
  levels_.push_back({false, 0});
}

void JsonWriter::endObject() {
  assert(!levels_.empty() && levels_.back().isObject && !afterKey_);
  bool any = levels_.back().count > 0;
  // Popping first makes the depth that of the parent, which lines the closing brace up with the
  // line that opened the object.
  levels_.pop_back();
  if (any && indent_ > 0) newline(levels_.size());
  out_ += '}';
}

void JsonWriter::endArray() {
  assert(!levels_.empty() && !levels_.back().isObject);
  bool any = levels_.back().count > 0;
  levels_.pop_back();
  if (any && indent_ > 0) newline(levels_.size());
  out_ += ']';
}

void JsonWriter::value(std::string_view text) {
  beforeValue();
  appendJsonString(out_, text);
}

void JsonWriter::value(double number) {
  beforeValue();
  appendJsonNumber(out_, number);
}

void JsonWriter::value(bool flag) {
  beforeValue();
  out_ += flag ? "true" : "false";
}

void JsonWriter::null() {
  beforeValue();
  out_ += "null";
}

namespace {

// A template because json and ordered_json are distinct types. It recurses once per nesting level,
// so stack use grows with the depth of the value.
template <class Json>
void writeValue(JsonWriter& w, const Json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::object:
      w.beginObject();
      for (auto it = v.begin(); it != v.end(); ++it) {
        w.key(it.key());
        writeValue(w, it.value());
      }
      w.endObject();
      break;
    case nlohmann::json::value_t::array:
      w.beginArray();
      for (const auto& item : v) writeValue(w, item);
      w.endArray();
      break;
    case nlohmann::json::value_t::string:
      w.value(v.template get_ref<const std::string&>());
      break;
    case nlohmann::json::value_t::boolean:
      w.value(v.template get<bool>());
      break;
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      // Integers beyond 2^53 are rounded to a double here: 9007199254740993 is written as
      // 9007199254740992.
      w.value(v.template get<double>());
      break;
    default:  // null, and the binary and discarded kinds JSON text cannot hold
      w.null();
      break;
  }
}

}  // namespace

std::string toJsonText(const nlohmann::json& value, int indent) {
  JsonWriter w(indent);
  writeValue(w, value);
  return w.take();
}

std::string toJsonText(const nlohmann::ordered_json& value, int indent) {
  JsonWriter w(indent);
  writeValue(w, value);
  return w.take();
}

}  // namespace calvara
