/*
 * Helpers for UTF-8 text that work on byte positions. spaceLength and utf8Length tell how many
 * bytes the white space or well-formed character at a position takes, 0 for none, and the cleaning
 * and trimming functions step through the text by those lengths. longerThan and firstChars count
 * characters without validating them, by skipping continuation bytes.
 */
#include "core/util/text.h"

#include <algorithm>

#include "core/util/text_case.h"

namespace calvara {

namespace {

bool isJsSpace(unsigned cp) {
  switch (cp) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return cp >= 0x2000 && cp <= 0x200A;
  }
}

}  // namespace

// `p` must be inside `s`, as its byte is read unchecked. C2 A0 decodes to 0xA0, a no-break space,
// and gives 2.
size_t spaceLength(std::string_view s, size_t p) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  if (b(p) < 0x80) return isJsSpace(b(p)) ? 1 : 0;
  if ((b(p) & 0xE0) == 0xC0 && p + 1 < s.size()) {
    return isJsSpace(((b(p) & 0x1Fu) << 6) | (b(p + 1) & 0x3Fu)) ? 2 : 0;
  }
  if ((b(p) & 0xF0) == 0xE0 && p + 2 < s.size()) {
    unsigned cp = ((b(p) & 0x0Fu) << 12) | ((b(p + 1) & 0x3Fu) << 6) | (b(p + 2) & 0x3Fu);
    return isJsSpace(cp) ? 3 : 0;
  }
  return 0;
}

size_t utf8Length(std::string_view s, size_t p) {
  if (p >= s.size()) return 0;
  auto b0 = static_cast<unsigned char>(s[p]);
  if (b0 < 0x80) return 1;
  size_t length;
  unsigned cp;
  // C0 and C1 could only begin overlong forms, and leads above F4 would pass U+10FFFF, so none of
  // them is accepted.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07u;
  } else {
    return 0;
  }
  if (p + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    auto b = static_cast<unsigned char>(s[p + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // Refuses what the lead byte alone cannot rule out: overlong forms such as E0 80 80, surrogates,
  // and four-byte values outside 0x10000 to 0x10FFFF.
  if (length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
  if (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
  return length;
}

std::string wellFormedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t p = 0; p < text.size();) {
    const size_t n = utf8Length(text, p);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Moves one byte only, so each stray byte gets its own U+FFFD and a valid character after it
      // survives.
      ++p;
    } else {
      out.append(text, p, n);
      p += n;
    }
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

bool longerThan(std::string_view text, size_t maxChars) {
  if (text.size() <= maxChars) return false;
  // A UTF-8 character has at most four bytes, so with a limit of 10, 44 bytes must hold at least
  // 11 characters. This and the test above avoid counting in the clear cases.
  if (text.size() / 4 > maxChars) return true;
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
           return !isContinuationByte(byte);
         })) > maxChars;
}

std::string_view firstChars(std::string_view text, size_t maxChars) {
  size_t chars = 0;
  for (size_t p = 0; p < text.size(); ++p) {
    if (isContinuationByte(text[p])) continue;
    // Cuts at the first byte of the character after the last one allowed, so none is split: "aéb"
    // with a limit of 2 is cut at byte 3.
    if (chars++ == maxChars) return text.substr(0, p);
  }
  return text;
}

std::string cleanName(std::string_view text, std::string_view forbidden, size_t maxChars) {
  std::string cleaned;
  bool inSpace = false;
  size_t chars = 0;
  for (size_t p = 0; p < text.size() && chars < maxChars;) {
    if (const size_t space = spaceLength(text, p)) {
      inSpace = true;
      p += space;
      continue;
    }
    // A run of spaces is only remembered until another character follows, so "  a   b " becomes "a
    // b": leading and trailing runs leave nothing. The blank counts towards the limit.
    if (inSpace && !cleaned.empty()) {
      cleaned += ' ';
      if (++chars == maxChars) break;
    }
    inSpace = false;
    if (forbidden.find(text[p]) != std::string_view::npos) {
      cleaned += '-';
      ++p;
    } else {
      // A malformed byte has length 0; taking at least 1 copies it as is and keeps the loop
      // moving.
      const size_t n = std::max<size_t>(1, utf8Length(text, p));
      cleaned.append(text.substr(p, n));
      p += n;
    }
    ++chars;
  }
  return cleaned;
}

std::string_view trimText(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    size_t n = spaceLength(s, begin);
    if (n == 0) break;
    begin += n;
  }
  size_t end = s.size();
  while (end > begin) {
    // Step back to the start of the last character (at most 3 bytes for any space).
    size_t start = end - 1;
    while (start > begin && end - start < 3 &&
           (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) {
      --start;
    }
    size_t n = spaceLength(s, start);
    // The space must end exactly at `end`; otherwise the bytes stepped over are not one whole
    // space and trimming stops.
    if (n == 0 || start + n != end) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

std::string upperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // The first non-ASCII byte discards the partly converted copy and hands over the whole
    // original text.
    if (static_cast<unsigned char>(c) >= 0x80) return unicodeUpperText(text);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace calvara
