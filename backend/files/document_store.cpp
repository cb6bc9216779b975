/*
 * Loads school documents as checked UTF-8 and saves them in steps: temporary file, read back,
 * backup copy, rename. The document itself is not touched until the rename, so a failure in any
 * earlier step leaves it as it was. Backups of all schools share one folder and are told apart by
 * the stem in their names.
 */
#include "backend/files/document_store.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <vector>

#include "backend/files/file_names.h"
#include "backend/files/posix_io.h"
#include "backend/files/utf8.h"

namespace calvara {
namespace fs = std::filesystem;
namespace {

// stem + "-" + one or more decimal digits + ".horario"
bool isBackupOf(const std::string& name, const std::string& stem) {
  static constexpr std::string_view kSuffix = ".horario";
  const std::size_t prefix = stem.size() + 1;
  // For the stem "escola" the prefix takes 7 characters and the suffix 8, so a name needs at least
  // 16, leaving room for one digit. This check also keeps the index and the suffix offset below in
  // range.
  if (name.size() <= prefix + kSuffix.size()) return false;
  if (name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '-') return false;
  if (name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) return false;
  // Requiring digits alone keeps similar stems apart: "escola-2-1700000000.horario" is no backup
  // of "escola", because "2-1700000000" contains a dash.
  return std::all_of(name.begin() + prefix, name.end() - kSuffix.size(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// Copies the existing document into the backup folder and trims the stem's copies to the newest.
Status backUp(const fs::path& document, const Result<fs::path>& dataFolder,
              const SecondsClock& clock) {
  std::error_code ec;
  const fs::file_status existing = fs::status(document, ec);
  if (ec || !fs::exists(existing)) return okStatus();  // nothing there yet: nothing to keep

  Result<fs::path> folder = backupsFolder(dataFolder);
  if (!folder) return Error{folder.error()};

  const std::string stem = documentStem(document);
  const fs::path copy = *folder / (stem + "-" + std::to_string(clock()) + ".horario");
  // Two saves within the same second get the same name; overwriting lets the second succeed
  // instead of failing because the copy exists.
  fs::copy_file(document, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) return Error{"Não foi possível criar a cópia de segurança: " + ec.message()};

  std::vector<fs::path> copies;
  fs::directory_iterator it(*folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (isBackupOf(toUtf8Lossy(it->path().filename().string()), stem)) {
      copies.push_back(it->path());
    }
  }
  if (ec) return Error{ec.message()};

  // The seconds have ten digits until 2286, so path order is oldest first.
  std::sort(copies.begin(), copies.end());
  // The new copy counts among those kept: with 23 copies, indexes 0 to 2 are removed and 20 stay.
  // Adding to i rather than subtracting from size() avoids unsigned wraparound when there are
  // fewer than 20.
  for (std::size_t i = 0; i + kBackupsPerStem < copies.size(); ++i) {
    fs::remove(copies[i], ec);  // a copy that will not go is not worth failing the save
  }
  return okStatus();
}

}  // namespace

SecondsClock systemSecondsClock() {
  return [] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

Result<std::string> loadDocument(const fs::path& path) {
  Result<std::string> text = readWholeFile(path);
  if (!text) return Error{"Não foi possível abrir " + path.string() + ": " + text.error()};
  if (!isValidUtf8(*text)) {
    return Error{"Não foi possível abrir " + path.string() + ": " + systemErrorText(EILSEQ)};
  }
  return text;
}

Status saveDocument(const fs::path& path, std::string_view content,
                    const Result<fs::path>& dataFolder, const SecondsClock& clock) {
  const fs::path temp = documentTempPath(path);
  if (Status written = writeFileDurably(temp, content, path); !written) return written;

  Result<std::string> readBack = readWholeFile(temp);
  if (!readBack) return Error{"Erro ao verificar a gravação: " + readBack.error()};
  // Compares every byte, not just the length, before the temporary file may replace the document.
  if (*readBack != content) {
    ::unlink(temp.c_str());
    return Error{"A verificação da gravação falhou; o ficheiro original não foi alterado."};
  }

  // Must come before the rename, after which the previous content could no longer be copied from
  // this path.
  if (Status kept = backUp(path, dataFolder, clock); !kept) return kept;

  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) return Error{"Não foi possível substituir o ficheiro: " + ec.message()};
  return okStatus();
}

Result<fs::path> backupsFolder(const Result<fs::path>& dataFolder) {
  if (!dataFolder) return Error{"Pasta de dados indisponível: " + dataFolder.error()};
  const fs::path folder = *dataFolder / kBackupFolderName;
  std::error_code ec;
  // A folder that already exists is not an error here, so this can run on each save.
  fs::create_directories(folder, ec);
  if (ec) return Error{"Não foi possível criar " + folder.string() + ": " + ec.message()};
  return folder;
}

}  // namespace calvara
