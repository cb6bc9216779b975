#include "files/document_store.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#include "core/util/text.h"
#include "disk/error_text.h"
#include "disk/safe_write.h"
#include "disk/whole_file.h"
#include "files/app_folders.h"
#include "files/file_names.h"

namespace calvara {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kBackupSuffix = ".horario";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr char kBackupFailed[] = "Não foi possível criar a cópia de segurança: ";

// stem + "-" + one or more decimal digits + ".horario", or the same + ".tmp" for a copy that
// was never finished.
bool isBackupOf(std::string_view name, const std::string& stem, bool temporary) {
  if (temporary) {
    if (!name.ends_with(kTempSuffix)) return false;
    name.remove_suffix(kTempSuffix.size());
  }
  const std::size_t prefix = stem.size() + 1;
  if (name.size() <= prefix + kBackupSuffix.size()) return false;
  if (!name.starts_with(stem) || name[stem.size()] != '-' || !name.ends_with(kBackupSuffix)) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix),
                     name.end() - static_cast<std::ptrdiff_t>(kBackupSuffix.size()),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// Trims the stem's copies to the newest `keep`, leaving the copy named `incoming` alone, and
// removes copies a crash left unfinished unless a copy is on its way in (its own temporary file
// is one of them). Failures are not worth failing a save.
void pruneBackups(const fs::path& folder, const std::string& stem, std::size_t keep,
                  const fs::path& incoming = {}) {
  std::vector<fs::path> copies;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = toUtf8Lossy(it->path().filename().string());
    if (isBackupOf(name, stem, false)) {
      if (it->path().filename() != incoming) copies.push_back(it->path());
    } else if (incoming.empty() && isBackupOf(name, stem, true)) {
      fs::remove(it->path(), ec);
    }
  }
  // The seconds have ten digits until 2286, so path order is oldest first.
  std::sort(copies.begin(), copies.end());
  for (std::size_t i = 0; i + keep < copies.size(); ++i) fs::remove(copies[i], ec);
}

// Copies the file about to be replaced into the backup folder, written like the document itself
// so that a crash never leaves a torn copy. Room is made just before the copy takes its name, so
// the folder never holds more than kBackupsPerStem whole copies, and unfinished ones go after.
Status backUp(const fs::path& document, const fs::path& target, const Result<fs::path>& dataFolder,
              const SecondsClock& clock) {
  std::error_code ec;
  if (!fs::exists(fs::status(target, ec))) return okStatus();  // nothing there yet to keep

  Result<fs::path> folder = backupsFolder(dataFolder);
  if (!folder) return Error{folder.error()};
  Result<std::string> old = readRegularFile(target, kMaxDocumentBytes);
  if (!old) return Error{kBackupFailed + old.error()};

  const std::string stem = documentStem(document);
  const fs::path copy = *folder / (stem + "-" + std::to_string(clock()) + ".horario");
  SafeWriteOptions options;
  options.accessLike = target;
  options.failed = [](const std::string& reason) { return kBackupFailed + reason; };
  options.beforeReplace = [&](const fs::path&, const fs::path&) {
    pruneBackups(*folder, stem, kBackupsPerStem - 1, copy.filename());
    return okStatus();
  };
  if (Status written = writeFileSafely(copy, *old, options); !written) return written;
  pruneBackups(*folder, stem, kBackupsPerStem);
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
  Result<std::string> text = readRegularFile(path, kMaxDocumentBytes);
  if (!text) return Error{"Não foi possível abrir " + path.string() + ": " + text.error()};
  if (!isValidUtf8(*text)) {
    return Error{"Não foi possível abrir " + path.string() + ": " + systemErrorText(EILSEQ)};
  }
  return text;
}

Status saveDocument(const fs::path& path, std::string_view content,
                    const Result<fs::path>& dataFolder, const SecondsClock& clock,
                    const SaveWithoutBackup& saveWithoutBackup) {
  SafeWriteOptions options;
  options.tempPath = documentTempPath;
  options.beforeReplace = [&](const fs::path& temp, const fs::path& target) -> Status {
    Result<std::string> readBack = readRegularFile(temp, content.size());
    if (!readBack) return Error{"Erro ao verificar a gravação: " + readBack.error()};
    if (*readBack != content) {
      return Error{"A verificação da gravação falhou; o ficheiro original não foi alterado."};
    }
    Status kept = backUp(path, target, dataFolder, clock);
    if (!kept && !(saveWithoutBackup && saveWithoutBackup(kept.error()))) return kept;
    return okStatus();
  };
  return writeFileSafely(path, content, options);
}

std::string backupsHelp() {
  return "Cada escola substituída fica numa cópia de segurança (as " +
         std::to_string(kBackupsPerStem) +
         " mais recentes de\ncada escola), na pasta\n~/.local/share/" + kAppId + "/" +
         kBackupFolderName + ".\n";
}

Result<fs::path> backupsFolder(const Result<fs::path>& dataFolder) {
  if (!dataFolder) return Error{"Pasta de dados indisponível: " + dataFolder.error()};
  const fs::path folder = *dataFolder / kBackupFolderName;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Error{"Não foi possível criar " + folder.string() + ": " + systemErrorText(ec)};
  return folder;
}

}  // namespace calvara
