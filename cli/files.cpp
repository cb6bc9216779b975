#include "files.h"

#include "backend/disk/safe_write.h"
#include "backend/disk/whole_file.h"
#include "backend/files/document_store.h"
#include "core/model/document_format.h"

namespace calvara::cli {

Result<std::string> readFile(const std::string& path) {
  Result<std::string> bytes = readRegularFile(path, kMaxDocumentBytes);
  if (!bytes) return Error{"Não foi possível abrir " + path + ": " + bytes.error()};
  return bytes;
}

Result<SchoolDocument> readSchoolFile(const std::string& path) {
  Result<std::string> text = loadDocument(path);
  if (!text) return Error{text.error()};
  return readDocument(*text);
}

Status writeFile(const std::string& path, const std::string& content) {
  return writeFileSafely(path, content);
}

}  // namespace calvara::cli
