// Reading and writing whole files for the command-line tool, the same safe way as the window.
#pragma once

#include <optional>
#include <string>

#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara::cli {

// The whole regular file as bytes (at most the size of the largest school file).
Result<std::string> readFile(const std::string& path);
// The school in a .horario file; the error is the file's or the reading's message.
Result<SchoolDocument> readSchoolFile(const std::string& path);
// The same for a command: on failure the message goes to standard error and the command ends
// with exit code 1.
std::optional<SchoolDocument> openSchool(const std::string& path);

// Writes through the one safe write: the target is never left half-written and keeps its
// access rights and links.
Status writeFile(const std::string& path, const std::string& content);

// Writes a school file as the window saves one, with a backup copy of the file it replaces.
// An existing file is replaced only when `replace` is true ("--force").
Status writeSchool(const std::string& path, const SchoolDocument& doc, bool replace);
// Whether `path` names something that exists (a file, a folder, a link, even a broken one).
bool pathExists(const std::string& path);
// The refusal of an existing output without --force.
std::string existsMessage(const std::string& path);

}  // namespace calvara::cli
