// Reading and writing whole files for the command-line tool, the same safe way as the window.
#pragma once

#include <string>

#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara::cli {

// The whole regular file as bytes (at most the size of the largest school file).
Result<std::string> readFile(const std::string& path);
// The school in a .horario file; the error is the file's or the reading's message.
Result<SchoolDocument> readSchoolFile(const std::string& path);

// Writes through the one safe write: the target is never left half-written and keeps its
// access rights and links.
Status writeFile(const std::string& path, const std::string& content);

}  // namespace calvara::cli
