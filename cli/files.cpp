/*
 * Puts the commands' file access behind helpers that hand a failure back as a value with a message
 * to show. A school comes in through loadDocument and then readDocument, and goes out through
 * writeDocument and saveDocument, while other files pass as plain bytes.
 */
#include "files.h"

#include <filesystem>
#include <iostream>

#include "core/model/document_format.h"
#include "disk/safe_write.h"
#include "disk/whole_file.h"
#include "files/app_folders.h"
#include "files/document_store.h"

namespace calvara::cli {

Result<std::string> readFile(const std::string& path) {
  Result<std::string> bytes = readRegularFile(path, kMaxDocumentBytes);
  if (!bytes) return Error{"Não foi possível abrir " + path + ": " + bytes.error()};
  return bytes;
}

Result<SchoolDocument> readSchoolFile(const std::string& path) {
  Result<std::string> text = loadDocument(path);
  // The two Result types differ, so the message is carried over into a new Error.
  if (!text) return Error{text.error()};
  return readDocument(*text);
}

std::optional<SchoolDocument> openSchool(const std::string& path) {
  Result<SchoolDocument> doc = readSchoolFile(path);
  if (doc) return std::move(doc).value();
  std::cerr << doc.error() << "\n";
  return std::nullopt;
}

Status writeFile(const std::string& path, const std::string& content) {
  return writeFileSafely(path, content);
}

bool pathExists(const std::string& path) {
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // existing, and the error_code form reports trouble without throwing.
  const auto type = std::filesystem::symlink_status(path, error).type();
  // Where it cannot be told (a folder that cannot be read), the write itself says why it fails.
  return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

std::string existsMessage(const std::string& path) {
  return "Já existe " + path + "; use --force para o substituir.";
}

Status writeSchool(const std::string& path, const SchoolDocument& doc, bool replace) {
  // With `replace` set the path is not looked at here.
  if (!replace && pathExists(path)) return Error{existsMessage(path)};
  return saveDocument(path, writeDocument(doc), userDataFolder(), systemSecondsClock());
}

}  // namespace calvara::cli
