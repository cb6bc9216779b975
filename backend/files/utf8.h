// UTF-8 checks for text that crosses into files and file names: documents must be valid UTF-8,
// and names made from file names replace what is not.
#pragma once

#include <string>
#include <string_view>

namespace calvara {

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// `bytes` with every ill-formed sequence replaced by U+FFFD, valid sequences kept as they are.
std::string toUtf8Lossy(std::string_view bytes);

}  // namespace calvara
