// The low-level steps of a safe write, shared by documents and exports: create or truncate,
// write everything, flush to the disk, and read a file back whole. Each step fails with its own
// message; the text after the colon is the system's.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/util/result.h"

namespace calvara {

// The system's text for an errno value.
std::string systemErrorText(int errorNumber);

// Creates or truncates `file`, writes all of `bytes`, flushes them to the disk and closes it.
// The creation message names `shownPath` (the file the user chose, not the temporary one).
Status writeFileDurably(const std::filesystem::path& file, std::string_view bytes,
                        const std::filesystem::path& shownPath);

// Creates or truncates `file` and writes all of `bytes`, without flushing to the disk (for
// files another program reads at once). On failure the error is the system's text alone.
Status writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

// The whole file's bytes; on failure the error is the system's text alone.
Result<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace calvara
