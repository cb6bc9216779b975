// Reading and writing whole files for the command-line tool.
#pragma once

#include <string>

#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara::cli {

// The whole file as bytes.
Result<std::string> readFile(const std::string& path);
// The school in a .horario file; the error is the file's or the reading's message.
Result<SchoolDocument> readSchoolFile(const std::string& path);

// Writes beside the target first and then replaces it, so a failed write never leaves the
// target half-written.
Status writeFile(const std::string& path, const std::string& content);

}  // namespace calvara::cli
