// Small text helpers shared by the core, on UTF-8 texts.
#pragma once

#include <string>
#include <string_view>

namespace calvara {

// Drops leading and trailing white space as JavaScript's String.prototype.trim does (ASCII
// blanks, no-break spaces, the Unicode space separators, line and paragraph separators, BOM).
std::string_view trimText(std::string_view text);

}  // namespace calvara
