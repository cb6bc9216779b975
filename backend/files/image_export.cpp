/*
 * Turns image files into data URLs, writes decoded exports to disk and opens finished exports with
 * a supplied opener. File types are judged by the lowercased extension alone, not by the content.
 * An export goes to a temporary file first and takes the place of the old one only after its size
 * is checked.
 */
#include "backend/files/image_export.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "backend/files/file_names.h"
#include "backend/files/posix_io.h"
#include "core/util/base64.h"

namespace calvara {
namespace fs = std::filesystem;
namespace {

std::optional<std::string> imageMediaType(const std::optional<std::string>& extension) {
  // A path without an extension ends up refused like an unsupported one.
  if (!extension) return std::nullopt;
  if (*extension == "png") return "image/png";
  if (*extension == "jpg" || *extension == "jpeg") return "image/jpeg";
  if (*extension == "webp") return "image/webp";
  return std::nullopt;
}

bool isExportExtension(const std::optional<std::string>& extension) {
  return extension && (*extension == "pdf" || *extension == "xlsx");
}

}  // namespace

Result<std::string> readImage(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return Error{"Não foi possível ler a imagem: " + systemErrorText(errno)};
  }
  // The size is checked before reading, so an oversized file is never loaded into memory; one of
  // exactly kMaxImageBytes still passes.
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxImageBytes) {
    return Error{"A imagem é demasiado grande (máximo 3 MB)."};
  }
  const std::optional<std::string> mediaType = imageMediaType(lowerExtension(path));
  if (!mediaType) return Error{"Formato de imagem não suportado (use PNG ou JPG)."};
  Result<std::string> bytes = readWholeFile(path);
  if (!bytes) return Error{"Não foi possível ler a imagem: " + bytes.error()};
  // A PNG becomes "data:image/png;base64," followed by its encoded bytes, which can be used
  // directly as an image source.
  return "data:" + *mediaType + ";base64," + encodeBase64(*bytes);
}

Status saveExport(const fs::path& path, std::string_view dataBase64) {
  const std::optional<std::string> extension = lowerExtension(path);
  if (!isExportExtension(extension)) {
    return Error{"Só é possível exportar ficheiros PDF ou Excel (.xlsx)."};
  }
  // Decoding comes before any file is created, so invalid data leaves the disk unchanged.
  Result<std::string> bytes = decodeBase64(dataBase64);
  if (!bytes) return Error{"Dados inválidos: " + bytes.error()};

  // Horario.PDF -> Horario.pdf.tmp: the extension ends the path, so cut it off the text.
  const std::string shown = path.string();
  const fs::path temp = shown.substr(0, shown.size() - extension->size()) + *extension + ".tmp";
  if (Status written = writeFileDurably(temp, *bytes, path); !written) return written;

  std::error_code ec;
  const std::uintmax_t size = fs::file_size(temp, ec);
  if (ec) return Error{ec.message()};
  // Only the length is compared: 5000 decoded bytes must give a 5000-byte file. The content is not
  // read back as it is for documents.
  if (size != bytes->size()) {
    ::unlink(temp.c_str());
    return Error{"A verificação da gravação falhou."};
  }

  // Deleting first is what fails while another program holds the file open, before any rename.
  const fs::file_status existing = fs::symlink_status(path, ec);
  // symlink_status looks at the link itself, so a link at this path counts as existing even if its
  // target is gone, and remove deletes the link, not the target. A missing file skips the removal.
  if (!ec && fs::exists(existing)) {
    fs::remove(path, ec);
    if (ec) {
      ::unlink(temp.c_str());
      return Error{"Não foi possível substituir " + shown +
                   ". Se o ficheiro estiver aberto (por exemplo no leitor de PDF ou no Excel), "
                   "feche-o e tente de novo. (" +
                   ec.message() + ")"};
    }
  }
  fs::rename(temp, path, ec);
  if (ec) return Error{"Não foi possível gravar " + shown + ": " + ec.message()};
  return okStatus();
}

Status openExport(const fs::path& path, const FileOpener& opener) {
  if (!isExportExtension(lowerExtension(path))) {
    return Error{"Só é possível abrir ficheiros PDF ou Excel."};
  }
  struct stat info {};
  // Checked first so that a file moved or deleted since the export gets its own message rather
  // than the opener's.
  if (::stat(path.c_str(), &info) != 0) {
    return Error{"O ficheiro " + path.string() + " não existe."};
  }
  if (Status opened = opener(path); !opened) {
    return Error{"Não foi possível abrir o ficheiro: " + opened.error()};
  }
  return okStatus();
}

}  // namespace calvara
