#include "files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/model/document_format.h"

namespace calvara::cli {

Result<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{"Não foi possível abrir " + path + ": " + std::strerror(errno)};
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return Error{"Não foi possível ler " + path + "."};
  return buffer.str();
}

Result<SchoolDocument> readSchoolFile(const std::string& path) {
  auto text = readFile(path);
  if (!text) return Error{text.error()};
  return readDocument(*text);
}

Status writeFile(const std::string& path, const std::string& content) {
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return Error{"Não foi possível gravar " + path + ": " + std::strerror(errno)};
    out << content;
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return Error{"Não foi possível gravar " + path + "."};
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Error{"Não foi possível gravar " + path + ": " + ec.message()};
  }
  return okStatus();
}

}  // namespace calvara::cli
