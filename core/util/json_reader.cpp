#include "core/util/json_reader.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <unordered_map>

#include "core/util/float_text.h"
#include "core/util/text.h"

namespace calvara {

namespace {

// Keys of one object mostly differ in length or first letter: those are checked before the
// bytes are compared.
bool sameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}

}  // namespace

const JsonValue* JsonValue::find(std::string_view key) const {
  for (const auto& m : members) {
    if (sameKey(m.key, key)) return &m.value;
  }
  return nullptr;
}

namespace {

void appendCodePoint(std::string& out, unsigned cp) {
  // Also used for lone surrogates, which come out as WTF-8 three-byte units.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  bool parseDocument(JsonValue& out) {
    skipSpace();
    if (!parseValue(out, 0)) return false;
    skipSpace();
    return pos_ == s_.size();
  }

  size_t position() const { return pos_; }

  // The storage of the unescaped strings, for the root to keep.
  std::vector<std::unique_ptr<std::string>> takeUnescaped() { return std::move(unescaped_); }

 private:
  bool atEnd() const { return pos_ >= s_.size(); }
  char peek() const { return s_[pos_]; }

  void skipSpace() {
    while (!atEnd()) {
      char c = peek();
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++pos_;
    }
  }

  bool literal(std::string_view word) {
    if (s_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool parseValue(JsonValue& out, int depth) {
    if (atEnd()) return false;
    switch (peek()) {
      case '{':
        return parseObject(out, depth + 1);
      case '[':
        return parseArray(out, depth + 1);
      case '"':
        out.kind = JsonValue::Kind::kString;
        return parseString(out.text);
      case 't':
        out.kind = JsonValue::Kind::kBool;
        out.boolean = true;
        return literal("true");
      case 'f':
        out.kind = JsonValue::Kind::kBool;
        out.boolean = false;
        return literal("false");
      case 'n':
        out.kind = JsonValue::Kind::kNull;
        return literal("null");
      default:
        out.kind = JsonValue::Kind::kNumber;
        return parseNumber(out.number);
    }
  }

  // Members and items are gathered on stacks shared by all levels, then moved into a vector of
  // the exact size: one allocation per object or array.
  bool parseObject(JsonValue& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    out.kind = JsonValue::Kind::kObject;
    ++pos_;
    skipSpace();
    if (!atEnd() && peek() == '}') {
      ++pos_;
      return true;
    }
    const size_t base = members_.size();
    // Only large objects get an index for repeated keys; documents hold small ones.
    std::unordered_map<std::string_view, size_t> index;
    while (true) {
      skipSpace();
      if (atEnd() || peek() != '"') return false;
      std::string_view key;
      if (!parseString(key)) return false;
      skipSpace();
      if (atEnd() || peek() != ':') return false;
      ++pos_;
      skipSpace();
      JsonValue value;
      if (!parseValue(value, depth)) return false;
      size_t existing = findMember(base, members_.size(), index, key);
      if (existing != kNone) {
        members_[existing].value = std::move(value);
      } else {
        if (!index.empty()) index.emplace(key, members_.size());
        members_.push_back({key, std::move(value)});
        if (members_.size() - base == kIndexFrom) {
          for (size_t i = base; i < members_.size(); ++i) index.emplace(members_[i].key, i);
        }
      }
      skipSpace();
      if (atEnd()) return false;
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == '}') {
        ++pos_;
        out.members.reserve(members_.size() - base);
        std::move(members_.begin() + static_cast<std::ptrdiff_t>(base), members_.end(),
                  std::back_inserter(out.members));
        members_.resize(base);
        return true;
      }
      return false;
    }
  }

  static constexpr size_t kNone = std::numeric_limits<size_t>::max();
  static constexpr size_t kIndexFrom = 32;

  // The member named `key` among members_[base, end), or kNone.
  size_t findMember(size_t base, size_t end,
                    const std::unordered_map<std::string_view, size_t>& index,
                    std::string_view key) const {
    if (!index.empty()) {
      auto it = index.find(key);
      return it == index.end() ? kNone : it->second;
    }
    for (size_t i = base; i < end; ++i) {
      if (sameKey(members_[i].key, key)) return i;
    }
    return kNone;
  }

  bool parseArray(JsonValue& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    out.kind = JsonValue::Kind::kArray;
    ++pos_;
    skipSpace();
    if (!atEnd() && peek() == ']') {
      ++pos_;
      return true;
    }
    const size_t base = items_.size();
    while (true) {
      skipSpace();
      JsonValue item;
      if (!parseValue(item, depth)) return false;
      items_.push_back(std::move(item));
      skipSpace();
      if (atEnd()) return false;
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == ']') {
        ++pos_;
        out.items.reserve(items_.size() - base);
        std::move(items_.begin() + static_cast<std::ptrdiff_t>(base), items_.end(),
                  std::back_inserter(out.items));
        items_.resize(base);
        return true;
      }
      return false;
    }
  }

  bool hex4(unsigned& unit) {
    if (pos_ + 4 > s_.size()) return false;
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      char c = s_[pos_++];
      unit <<= 4;
      if (c >= '0' && c <= '9')
        unit |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        unit |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        unit |= static_cast<unsigned>(c - 'A' + 10);
      else
        return false;
    }
    return true;
  }

  // Copies one well-formed UTF-8 character.
  bool copyUtf8(std::string& out) {
    size_t length = utf8Length(s_, pos_);
    if (length == 0) return false;
    out.append(s_.substr(pos_, length));
    pos_ += length;
    return true;
  }

  // Most strings hold no escape and are read as a view into the text; the others are unescaped
  // into storage kept for the root.
  bool parseString(std::string_view& out) {
    ++pos_;  // opening quote
    const size_t start = pos_;
    while (true) {
      pos_ = plainJsonRunEnd(s_, pos_);
      if (atEnd()) return false;
      char c = peek();
      if (c == '"') {
        out = s_.substr(start, pos_ - start);
        ++pos_;
        return true;
      }
      if (c == '\\') break;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      size_t length = utf8Length(s_, pos_);
      if (length == 0) return false;
      pos_ += length;
    }
    auto owned = std::make_unique<std::string>(s_.substr(start, pos_ - start));
    if (!parseEscapedString(*owned)) return false;
    out = *owned;
    unescaped_.push_back(std::move(owned));
    return true;
  }

  bool parseEscapedString(std::string& out) {
    while (true) {
      if (atEnd()) return false;
      char c = peek();
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        // Plain ASCII runs are copied in one piece; other characters are checked one by one.
        size_t run = plainJsonRunEnd(s_, pos_);
        if (run > pos_) {
          out.append(s_.substr(pos_, run - pos_));
          pos_ = run;
          continue;
        }
        if (!copyUtf8(out)) return false;
        continue;
      }
      ++pos_;
      if (atEnd()) return false;
      char e = s_[pos_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned unit;
          if (!hex4(unit)) return false;
          if (unit >= 0xD800 && unit <= 0xDBFF && s_.substr(pos_, 2) == "\\u") {
            size_t save = pos_;
            pos_ += 2;
            unsigned low;
            if (hex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
              appendCodePoint(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
              break;
            }
            pos_ = save;  // not a pair: the next escape is read on its own
          }
          appendCodePoint(out, unit);
          break;
        }
        default:
          return false;
      }
    }
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  bool parseNumber(double& out) {
    size_t start = pos_;
    if (!atEnd() && peek() == '-') ++pos_;
    if (atEnd() || !isDigit(peek())) return false;
    if (peek() == '0') {
      ++pos_;
    } else {
      while (!atEnd() && isDigit(peek())) ++pos_;
    }
    if (!atEnd() && peek() == '.') {
      ++pos_;
      if (atEnd() || !isDigit(peek())) return false;
      while (!atEnd() && isDigit(peek())) ++pos_;
    }
    if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
      ++pos_;
      if (!atEnd() && (peek() == '+' || peek() == '-')) ++pos_;
      if (atEnd() || !isDigit(peek())) return false;
      while (!atEnd() && isDigit(peek())) ++pos_;
    }
    std::string_view lit = s_.substr(start, pos_ - start);
    if (plainInteger(lit, out)) return true;
    const ParseDouble parsed = parseDouble(lit, out);
    if (parsed == ParseDouble::kOutOfRange)
      out = outOfRange(lit);
    else if (parsed == ParseDouble::kInvalid)
      return false;
    return true;
  }

  // Short integers, most numbers of a document, are exact as doubles and need no general parse.
  static bool plainInteger(std::string_view lit, double& out) {
    bool negative = !lit.empty() && lit.front() == '-';
    std::string_view digits = negative ? lit.substr(1) : lit;
    if (digits.empty() || digits.size() > 15) return false;
    long long value = 0;
    for (char c : digits) {
      if (!isDigit(c)) return false;
      value = value * 10 + (c - '0');
    }
    out = negative ? -static_cast<double>(value) : static_cast<double>(value);
    return true;
  }

  // What JavaScript makes of a literal beyond the range of doubles: ±Infinity or ±0.
  static double outOfRange(std::string_view lit) {
    bool negative = lit.front() == '-';
    if (negative) lit.remove_prefix(1);
    size_t ePos = lit.find_first_of("eE");
    std::string_view mantissa = lit.substr(0, ePos);
    long exponent = 0;
    if (ePos != std::string_view::npos) {
      std::string_view e = lit.substr(ePos + 1);
      bool eNeg = !e.empty() && e.front() == '-';
      if (!e.empty() && (e.front() == '-' || e.front() == '+')) e.remove_prefix(1);
      for (char c : e) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
      if (eNeg) exponent = -exponent;
    }
    // Decimal magnitude of the first non-zero digit.
    long magnitude = 0;
    size_t dot = mantissa.find('.');
    std::string_view whole = mantissa.substr(0, dot);
    size_t firstNonZero = whole.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos) {
      magnitude = static_cast<long>(whole.size() - firstNonZero) - 1;
    } else if (dot != std::string_view::npos) {
      std::string_view frac = mantissa.substr(dot + 1);
      size_t nz = frac.find_first_not_of('0');
      magnitude = nz == std::string_view::npos ? -1 : -static_cast<long>(nz) - 1;
    }
    double r = magnitude + exponent < 0 ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -r : r;
  }

  std::string_view s_;
  size_t pos_ = 0;
  std::vector<JsonMember> members_;
  std::vector<JsonValue> items_;
  std::vector<std::unique_ptr<std::string>> unescaped_;
};

}  // namespace

Result<JsonValue> parseJson(std::string_view text) {
  Parser parser(text);
  JsonValue value;
  if (!parser.parseDocument(value)) {
    return Error{"Texto JSON inválido (posição " + std::to_string(parser.position()) + ")."};
  }
  value.unescaped = parser.takeUnescaped();
  return value;
}

}  // namespace calvara
