// Small text helpers shared by the core, on UTF-8 texts.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace calvara {

// Drops leading and trailing white space as JavaScript's String.prototype.trim does (ASCII
// blanks, no-break spaces, the Unicode space separators, line and paragraph separators, BOM).
std::string_view trimText(std::string_view text);

// Length in bytes of the white-space character (as trimText counts it) at byte `p`, or 0.
size_t spaceLength(std::string_view text, size_t p);

// Upper case as JavaScript's String.prototype.toUpperCase gives it (full Unicode mapping, "ß"
// becomes "SS"). ASCII texts are mapped here; others by ICU natively (text_case_native.cpp) and
// by the browser in WebAssembly (text_case_wasm.cpp), so both sides compare names alike.
std::string upperText(std::string_view text);

// A name fit for a sheet or a file: each of the ASCII characters `forbidden` becomes "-", every
// run of white space one space, the ends trimmed, and at most `maxChars` characters kept (never
// cutting one in two).
std::string cleanName(std::string_view text, std::string_view forbidden, size_t maxChars);

// Whether a UTF-8 text has more than `maxChars` characters (code points); a text far longer in
// bytes is answered without counting.
bool longerThan(std::string_view text, size_t maxChars);

// The first `maxChars` characters of a UTF-8 text (all of it when it is no longer).
std::string_view firstChars(std::string_view text, size_t maxChars);

// Length in bytes (1 to 4) of the well-formed UTF-8 character at byte `p`, or 0 when the bytes
// there are not UTF-8 (overlong forms and encoded surrogates included).
size_t utf8Length(std::string_view text, size_t p);

// The text with each byte that does not begin a well-formed UTF-8 character (as utf8Length
// tells) replaced by U+FFFD, so that text read from outside can always be shown and written.
std::string wellFormedUtf8(std::string_view text);

// Appends the character (at most U+10FFFF) as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// The end of the run from `p` of ASCII characters that a JSON string holds as they are (no
// control character, quote or backslash). Eight bytes are checked at a time: texts of a school
// file are mostly such runs.
inline size_t plainJsonRunEnd(std::string_view text, size_t p) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    while (p + 8 <= text.size()) {
      uint64_t w;
      std::memcpy(&w, text.data() + p, 8);
      // Each test flags the lowest matching byte exactly (higher ones may be flagged wrongly).
      const uint64_t quote = w ^ (kOnes * '"');
      const uint64_t backslash = w ^ (kOnes * '\\');
      const uint64_t stop = (w | ((w - kOnes * 0x20) & ~w) | ((quote - kOnes) & ~quote) |
                             ((backslash - kOnes) & ~backslash)) &
                            kHigh;
      if (stop != 0) return p + static_cast<size_t>(std::countr_zero(stop) >> 3);
      p += 8;
    }
  }
  while (p < text.size()) {
    auto b = static_cast<unsigned char>(text[p]);
    if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') break;
    ++p;
  }
  return p;
}

}  // namespace calvara
