/*
 * Turns a logo file into text that can be embedded, and writes and opens exported files. Each
 * entry point runs its tests in order and stops at the first that fails, with a message for the
 * user. readImage goes on to judge the bytes themselves, while saveExport hands the safe write
 * callbacks that name the temporary file, check it and word a failed replacement. Decoding and
 * opening are left to functions the caller passes in.
 */
#include "files/image_export.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "core/util/base64.h"
#include "core/util/image_kind.h"
#include "disk/error_text.h"
#include "disk/safe_write.h"
#include "disk/whole_file.h"
#include "files/file_names.h"

namespace calvara {
namespace fs = std::filesystem;
namespace {

// The literals are lower case, so the argument must come from lowerExtension; a name without an
// extension fails.
bool isImageExtension(const std::optional<std::string>& extension) {
  return extension && (*extension == "png" || *extension == "jpg" || *extension == "jpeg" ||
                       *extension == "webp");
}

bool isExportExtension(const std::optional<std::string>& extension) {
  return extension && (*extension == "pdf" || *extension == "xlsx");
}

}  // namespace

Result<std::string> readImage(const fs::path& path, const ImageDecoder& decodes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return Error{"Não foi possível ler a imagem: " + systemErrorText(errno)};
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxImageBytes) {
    return Error{"A imagem é demasiado grande (máximo 3 MB)."};
  }
  if (!isImageExtension(lowerExtension(path))) {
    return Error{"Formato de imagem não suportado (use PNG ou JPG)."};
  }
  // The limit is given again because the file may have grown since the stat above.
  Result<std::string> bytes = readRegularFile(path, kMaxImageBytes);
  if (!bytes) return Error{"Não foi possível ler a imagem: " + bytes.error()};
  // Judged by the bytes: a renamed file of another kind is no logo.
  const std::optional<ImageKind> kind = imageKind(*bytes);
  if (!kind) return Error{"O ficheiro não é uma imagem PNG, JPG ou WebP."};
  // The right first bytes before a damaged or cut picture would be no logo either: it would
  // show as nothing and be left out of every printed sheet.
  if (!decodes || !decodes(*bytes)) return Error{kDamagedImageMessage};
  // The media type follows the bytes, not the name: a PNG called logo.jpg gives data:image/png.
  return "data:" + std::string(imageMediaType(*kind)) + ";base64," + encodeBase64(*bytes);
}

Status saveExport(const fs::path& path, std::string_view bytes) {
  const std::optional<std::string> extension = lowerExtension(path);
  if (!isExportExtension(extension)) {
    return Error{"Só é possível exportar ficheiros PDF ou Excel (.xlsx)."};
  }

  SafeWriteOptions options;
  options.tempPath = [](const fs::path& target) {
    // Horario.PDF -> Horario.pdf.tmp: the extension ends the name, so cut it off the text.
    const std::optional<std::string> own = lowerExtension(target);
    const std::string name = target.string();
    if (!own) return fs::path(name + ".tmp");
    // For Horario.PDF, 11 characters less the 3 of "PDF" leave "Horario.", to which "pdf" and
    // ".tmp" are added. Lower-casing ASCII keeps the length, so the cut fits.
    return fs::path(name.substr(0, name.size() - own->size()) + *own + ".tmp");
  };
  options.beforeReplace = [&bytes](const fs::path& temp, const fs::path&) -> Status {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(temp, ec);
    if (ec) return Error{systemErrorText(ec)};
    // Only the length is compared; the content is not read back as saveDocument does.
    if (size != bytes.size()) return Error{"A verificação da gravação falhou."};
    return okStatus();
  };
  const std::string shown = path.string();
  std::error_code ignored;
  // Asked before the write, so that the message can tell a file that was already there from a new
  // one.
  const bool replacing = fs::exists(fs::status(path, ignored));
  options.replaceFailed = [&](const std::string& reason) {
    if (!replacing) return "Não foi possível gravar " + shown + ": " + reason;
    return "Não foi possível substituir " + shown +
           ". Se o ficheiro estiver aberto (por exemplo no leitor de PDF ou no Excel), feche-o e "
           "tente de novo. (" +
           reason + ")";
  };
  return writeFileSafely(path, bytes, options);
}

// `opener` must hold a function: calling an empty std::function throws.
Status openExport(const fs::path& path, const FileOpener& opener) {
  if (!isExportExtension(lowerExtension(path))) {
    return Error{"Só é possível abrir ficheiros PDF ou Excel."};
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return Error{"O ficheiro " + path.string() + " não existe."};
  }
  if (Status opened = opener(path); !opened) {
    return Error{"Não foi possível abrir o ficheiro: " + opened.error()};
  }
  return okStatus();
}

}  // namespace calvara
