// Whole-file reads and quick writes. A read takes only a regular file (a named pipe or a device
// would never end or never answer) and never more than a stated size, checked before reading.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/util/result.h"

namespace calvara {

// The whole content of the regular file `file` (symbolic links followed), at most `maxBytes`.
// On failure the error is one sentence: the system's, "É um canal…" for what is no regular file,
// or "O ficheiro é demasiado grande (mais de N MB)." past the limit.
Result<std::string> readRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// Creates or truncates `file` and writes all of `bytes`, without flushing to the disk, for files
// another program reads at once. It never waits for a reader: a named pipe in its place fails.
// On failure the error is the system's sentence.
Status writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace calvara
