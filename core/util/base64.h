// Standard Base64 (A-Z a-z 0-9 + /, padded with "=", no line breaks), for logo data URLs and
// the exported files' bytes that the user interface sends.
#pragma once

#include <string>
#include <string_view>

#include "core/util/result.h"

namespace calvara {

std::string encodeBase64(std::string_view bytes);

// Strict: the length is a multiple of four, padding only at the end, unused bits zero. The
// error is a short Portuguese description of the first fault.
Result<std::string> decodeBase64(std::string_view text);

}  // namespace calvara
