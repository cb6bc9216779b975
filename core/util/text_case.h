// The platform's full Unicode upper-case mapping behind upperText (text.h): ICU natively, the
// browser's in WebAssembly. Only text.cpp calls it; ASCII never reaches it.
#pragma once

#include <string>
#include <string_view>

namespace calvara {

std::string unicodeUpperText(std::string_view text);

}  // namespace calvara
