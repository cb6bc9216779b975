/*
 * Decodes UTF-8 one character at a time and replaces what the files cannot carry; printableText
 * copies plain ASCII directly and hands other bytes to nextPrintable, which moves the position on.
 */
#include "render/printable_text.h"

#include "core/util/text.h"

namespace calvara {

char32_t nextPrintable(std::string_view text, size_t& p) {
  const size_t n = utf8Length(text, p);
  if (n == 0) {
    // One bad byte is skipped, so the caller's loop moves on.
    ++p;
    return 0xFFFD;
  }
  auto b = [&](size_t i) { return static_cast<unsigned char>(text[p + i]); };
  // For the bytes C3 A7, 3 << 6 | 0x27 gives 0xE7, "ç".
  const char32_t c = n == 1   ? b(0)
                     : n == 2 ? ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu)
                     : n == 3 ? ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu)
                              : ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) |
                                    ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
  p += n;
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r' ? c : U' ';
  if (c == 0xFFFE || c == 0xFFFF) return 0xFFFD;
  return c;
}

std::string printableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t p = 0; p < text.size();) {
    const auto b = static_cast<unsigned char>(text[p]);
    if (b >= 0x20 && b < 0x80) {  // most of a school's text
      out += static_cast<char>(b);
      ++p;
    } else {
      appendUtf8(out, nextPrintable(text, p));
    }
  }
  return out;
}

}  // namespace calvara
