// Small text helpers shared by the core, on UTF-8 texts.
#pragma once

#include <string>
#include <string_view>

namespace calvara {

// Drops leading and trailing white space as JavaScript's String.prototype.trim does (ASCII
// blanks, no-break spaces, the Unicode space separators, line and paragraph separators, BOM).
std::string_view trimText(std::string_view text);

// Upper case as JavaScript's String.prototype.toUpperCase gives it (full Unicode mapping, "ß"
// becomes "SS"). ASCII texts are mapped here; others by ICU natively (text_case_native.cpp) and
// by the browser in WebAssembly (text_case_wasm.cpp), so both sides compare names alike.
std::string upperText(std::string_view text);

// Length in bytes (1 to 4) of the well-formed UTF-8 character at byte `p`, or 0 when the bytes
// there are not UTF-8 (overlong forms and encoded surrogates included).
size_t utf8Length(std::string_view text, size_t p);

// The end of the run from `p` of ASCII characters that a JSON string holds as they are (no
// control character, quote or backslash).
inline size_t plainJsonRunEnd(std::string_view text, size_t p) {
  while (p < text.size()) {
    auto b = static_cast<unsigned char>(text[p]);
    if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') break;
    ++p;
  }
  return p;
}

}  // namespace calvara
