/*
 * Parses JSON text into a tree of values in two passes. countElements first finds the size of each
 * array and object; JsonParser then allots one block for all items and one for all members, and
 * fills slices of them by recursive descent, taking the counts in the order the containers open.
 * Values point into those blocks, into the source text or into unescaped_, so the blocks must not
 * be resized once parsing starts and the text must outlive the document. A failure anywhere ends
 * the parse, and parseJson turns it into an error with a position.
 */
#include "core/util/json_reader.h"

#include <charconv>
#include <cmath>
#include <cstring>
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

// The element counts of a text's arrays and objects, in the order they open.
struct ElementCounts {
  std::vector<std::uint32_t> counts;
  // The totals over all arrays and over all objects, which become the sizes of the two shared
  // blocks.
  std::size_t items = 0;
  std::size_t members = 0;
};

// Counts the items or members of each array and object: its commas plus one, or none when it
// is empty. False for a text whose brackets or strings cannot be matched, or nest too deep.
// The parse relies on the counts only as bounds: a text they misread is refused there.
bool countElements(std::string_view s, ElementCounts& out) {
  // A container not yet closed. It refers to its count by index, because counts may move in memory
  // as it grows.
  struct Open {
    std::size_t index;
    std::uint32_t commas;
    bool any;
    bool object;
  };
  std::vector<Open> open;
  // Notes content in the innermost container, which tells "[]" from "[1]": neither has a comma,
  // yet they count 0 and 1.
  const auto mark = [&] {
    if (!open.empty()) open.back().any = true;
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    switch (s[i]) {
      case '"': {
        mark();
        // The closing quote is the first one not escaped by an odd run of backslashes.
        for (;;) {
          // Strings are skipped whole, so commas and brackets inside them are not counted.
          const void* found = std::memchr(s.data() + i + 1, '"', s.size() - i - 1);
          if (found == nullptr) return false;
          i = static_cast<std::size_t>(static_cast<const char*>(found) - s.data());
          // One backslash before the quote escapes it; two are an escaped backslash, and the quote
          // closes the string. The run ends at the opening quote at the latest, so the index stays
          // in range.
          std::size_t backslashes = 0;
          while (s[i - 1 - backslashes] == '\\') ++backslashes;
          if (backslashes % 2 == 0) break;
        }
        break;
      }
      case '[':
      case '{':
        // Must come before the push, so the new container counts as content of its parent: in
        // "[[]]" the outer count is 1 and the inner 0.
        mark();
        if (open.size() == static_cast<std::size_t>(kMaxJsonDepth)) return false;
        out.counts.push_back(0);
        open.push_back({out.counts.size() - 1, 0, false, s[i] == '{'});
        break;
      case ']':
      case '}': {
        if (open.empty()) return false;
        const Open& top = open.back();
        // "[1,2,3]" has two commas and counts 3. "[1,]" counts 2, and a bracket closed by a brace
        // passes here; the parser refuses both.
        const std::uint32_t count = top.any ? top.commas + 1 : 0;
        out.counts[top.index] = count;
        (top.object ? out.members : out.items) += count;
        open.pop_back();
        break;
      }
      case ',':
        if (!open.empty()) ++open.back().commas;
        break;
      case ' ':
      case '\t':
      case '\n':
      case '\r':
      case ':':
        break;
      default:
        mark();
    }
  }
  return open.empty();
}

}  // namespace

std::span<const JsonValue> JsonValue::items() const {
  // Strings, arrays and objects share size_, so without this test a string's length would pass for
  // an item count.
  if (kind_ != Kind::kArray) return {};
  return {items_, size_};
}

std::span<const JsonMember> JsonValue::members() const {
  if (kind_ != Kind::kObject) return {};
  return {members_, size_};
}

const JsonValue* JsonValue::find(std::string_view key) const {
  // For anything but an object members() is empty and the result is nullptr. The parser keeps keys
  // unique, so the first match is the only one.
  for (const auto& m : members()) {
    if (sameKey(m.key, key)) return &m.value;
  }
  return nullptr;
}

// Reads the text from front to back. Each parse method starts at pos_ and on success leaves it
// just after what it read; on failure pos_ stays where reading stopped, which is the position
// reported.
class JsonParser {
 public:
  JsonParser(std::string_view text, JsonDocument& doc, ElementCounts counts)
      : s_(text), doc_(doc), counts_(std::move(counts.counts)) {
    // The blocks get their full size here, before any pointer into them is taken.
    doc_.items_.resize(counts.items);
    doc_.members_.resize(counts.members);
  }

  bool parseDocument() {
    skipSpace();
    if (!parseValue(doc_.root_, 0)) return false;
    skipSpace();
    // Anything but white space after the root value is refused, such as the second number in "1
    // 2".
    return pos_ == s_.size();
  }

  size_t position() const { return pos_; }

 private:
  using Kind = JsonValue::Kind;

  bool atEnd() const { return pos_ >= s_.size(); }
  // Callers test atEnd() first.
  char peek() const { return s_[pos_]; }

  void skipSpace() {
    while (!atEnd()) {
      char c = peek();
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++pos_;
    }
  }

  bool literal(std::string_view word) {
    // substr stops at the end of the text, so a cut-off "tru" compares unequal and nothing is read
    // past the end.
    if (s_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool parseValue(JsonValue& out, int depth) {
    if (atEnd()) return false;
    switch (peek()) {
      case '{':
        // The outermost container has depth 1, so exactly kMaxJsonDepth levels pass, the same
        // limit countElements applies.
        return parseObject(out, depth + 1);
      case '[':
        return parseArray(out, depth + 1);
      case '"': {
        out.kind_ = Kind::kString;
        std::string_view text;
        if (!parseString(text)) return false;
        out.text_ = text.data();
        out.size_ = static_cast<std::uint32_t>(text.size());
        return true;
      }
      case 't':
        out.kind_ = Kind::kBool;
        out.boolean_ = true;
        return literal("true");
      case 'f':
        out.kind_ = Kind::kBool;
        out.boolean_ = false;
        return literal("false");
      case 'n':
        out.kind_ = Kind::kNull;
        return literal("null");
      default:
        out.kind_ = Kind::kNumber;
        return parseNumber(out.number_);
    }
  }

  // The counted size of the container opening here; false past the counts.
  bool nextCount(std::uint32_t& count) {
    // Must be called once per container, on opening it, to stay in step with the order in which
    // countElements stored the counts.
    if (nextContainer_ >= counts_.size()) return false;
    count = counts_[nextContainer_++];
    return true;
  }

  bool parseObject(JsonValue& out, int depth) {
    std::uint32_t capacity = 0;
    if (depth > kMaxJsonDepth || !nextCount(capacity)) return false;
    JsonMember* slots = doc_.members_.data() + membersUsed_;
    membersUsed_ += capacity;
    out.kind_ = Kind::kObject;
    out.members_ = slots;
    out.size_ = 0;
    ++pos_;
    skipSpace();
    // The empty object is handled before the loop because the loop demands a key: after a comma a
    // closing brace is refused, as in {"a":1,}.
    if (!atEnd() && peek() == '}') {
      ++pos_;
      return true;
    }
    // Only large objects get an index for repeated keys; documents hold small ones.
    std::unordered_map<std::string_view, std::uint32_t> index;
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
      const std::uint32_t existing = findMember(slots, out.size_, index, key);
      if (existing != kNone) {
        // A repeated key keeps its first place and takes the last value: {"a":1,"b":2,"a":3} gives
        // a=3, b=2. The slot counted for the repeat stays unused.
        slots[existing].value = value;
      } else {
        // Keeps the write inside this object's slice, since the next slots belong to other
        // objects.
        if (out.size_ == capacity) return false;
        if (!index.empty()) index.emplace(key, out.size_);
        slots[out.size_++] = {key, value};
        // The index is filled in one go when the 32nd member arrives; from then on the line above
        // adds each new key. Until then it is empty, which tells findMember to search the slots.
        if (out.size_ == kIndexFrom) {
          for (std::uint32_t i = 0; i < out.size_; ++i) index.emplace(slots[i].key, i);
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
        return true;
      }
      return false;
    }
  }

  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  static constexpr std::uint32_t kIndexFrom = 32;

  // The member named `key` among the first `size` of `slots`, or kNone.
  static std::uint32_t findMember(const JsonMember* slots, std::uint32_t size,
                                  const std::unordered_map<std::string_view, std::uint32_t>& index,
                                  std::string_view key) {
    if (!index.empty()) {
      auto it = index.find(key);
      return it == index.end() ? kNone : it->second;
    }
    for (std::uint32_t i = 0; i < size; ++i) {
      if (sameKey(slots[i].key, key)) return i;
    }
    return kNone;
  }

  bool parseArray(JsonValue& out, int depth) {
    std::uint32_t capacity = 0;
    if (depth > kMaxJsonDepth || !nextCount(capacity)) return false;
    // The slice is taken before the items are read, so nested arrays get later ones. For
    // [[1,2],[3]] the counts are 2, 2 and 1: the outer array holds slots 0 and 1, the first inner
    // one 2 and 3, the second 4.
    JsonValue* slots = doc_.items_.data() + itemsUsed_;
    itemsUsed_ += capacity;
    out.kind_ = Kind::kArray;
    out.items_ = slots;
    out.size_ = 0;
    ++pos_;
    skipSpace();
    if (!atEnd() && peek() == ']') {
      ++pos_;
      return true;
    }
    while (true) {
      skipSpace();
      // Tested before parsing, because the item is written straight into its slot.
      if (out.size_ == capacity) return false;
      if (!parseValue(slots[out.size_], depth)) return false;
      ++out.size_;
      skipSpace();
      if (atEnd()) return false;
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == ']') {
        ++pos_;
        return true;
      }
      return false;
    }
  }

  bool hex4(unsigned& unit) {
    // Needs four characters left; after that each digit shifts the unit by four bits, so "00e9"
    // gives 0xE9.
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
      // JSON does not allow raw control characters inside a string; they must be escaped.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      size_t length = utf8Length(s_, pos_);
      if (length == 0) return false;
      pos_ += length;
    }
    // Starts with the plain text before the first backslash, and pos_ stays on that backslash. The
    // view handed out points into this string, so unescaped_ must keep its strings in place as
    // more are added.
    std::string& owned = doc_.unescaped_.emplace_back(s_.substr(start, pos_ - start));
    if (!parseEscapedString(owned)) return false;
    out = owned;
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
        // An empty run means the next character is not plain; going on without this test would
        // loop forever.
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
              appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
              break;
            }
            pos_ = save;  // not a pair: the next escape is read on its own
          }
          // A surrogate without its other half is no character: U+FFFD, as a browser shows it.
          appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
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
    // A leading zero ends the whole part. In "01" the number stops after the 0, and the caller
    // refuses the 1 that follows.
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
    // Tried first as the quick route; it declines anything with a point, an exponent or more than
    // 15 digits.
    if (plainInteger(lit, out)) return true;
    const ParseDouble parsed = parseDouble(lit, out);
    // Too large or too small is no syntax error: the literal still gets a value.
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
    // Fifteen digits stay below 2^53, up to which doubles hold every integer exactly, and cannot
    // overflow the long long.
    if (digits.empty() || digits.size() > 15) return false;
    long long value = 0;
    for (char c : digits) {
      if (!isDigit(c)) return false;
      value = value * 10 + (c - '0');
    }
    // The sign is applied after the conversion, so "-0" gives -0.0; negating the integer would
    // lose it.
    out = negative ? -static_cast<double>(value) : static_cast<double>(value);
    return true;
  }

  // What JavaScript makes of a literal beyond the range of doubles: ±Infinity or ±0.
  static double outOfRange(std::string_view lit) {
    // The literal is already known to be out of range, so the sign of its decimal magnitude is
    // enough to choose between infinity and zero.
    bool negative = lit.front() == '-';
    if (negative) lit.remove_prefix(1);
    size_t ePos = lit.find_first_of("eE");
    std::string_view mantissa = lit.substr(0, ePos);
    long exponent = 0;
    if (ePos != std::string_view::npos) {
      std::string_view e = lit.substr(ePos + 1);
      bool eNeg = !e.empty() && e.front() == '-';
      if (!e.empty() && (e.front() == '-' || e.front() == '+')) e.remove_prefix(1);
      // The cap keeps a long run of exponent digits from overflowing.
      for (char c : e) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
      if (eNeg) exponent = -exponent;
    }
    // Decimal magnitude of the first non-zero digit.
    long magnitude = 0;
    size_t dot = mantissa.find('.');
    std::string_view whole = mantissa.substr(0, dot);
    size_t firstNonZero = whole.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos) {
      // The power of ten of the leading digit: "123" gives 2. In the branch below "0.05" has one
      // zero after the point and gives -2.
      magnitude = static_cast<long>(whole.size() - firstNonZero) - 1;
    } else if (dot != std::string_view::npos) {
      std::string_view frac = mantissa.substr(dot + 1);
      size_t nz = frac.find_first_not_of('0');
      magnitude = nz == std::string_view::npos ? -1 : -static_cast<long>(nz) - 1;
    }
    // "1e400" has 0 + 400 and becomes infinity; "0.001e-400" has -3 - 400 and becomes 0. The
    // negation below also keeps the sign of a zero.
    double r = magnitude + exponent < 0 ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -r : r;
  }

  std::string_view s_;
  size_t pos_ = 0;
  JsonDocument& doc_;
  std::vector<std::uint32_t> counts_;
  // These three cursors only move forward: the next count to take, and the first free slot of each
  // block.
  std::size_t nextContainer_ = 0;
  std::size_t itemsUsed_ = 0;
  std::size_t membersUsed_ = 0;
};

Result<JsonDocument> parseJson(std::string_view text) {
  const auto invalid = [](std::size_t at) {
    return Error{"Texto JSON inválido (posição " + std::to_string(at) + ")."};
  };
  // Sizes are kept in 32 bits.
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) return invalid(0);
  ElementCounts counts;
  // The counting pass reports no place, so its failures are given position 0.
  if (!countElements(text, counts)) return invalid(0);
  JsonDocument doc;
  JsonParser parser(text, doc, std::move(counts));
  if (!parser.parseDocument()) return invalid(parser.position());
  return doc;
}

}  // namespace calvara
