// Opening and saving school documents (.horario files). A save never leaves the document half
// written: the text goes to a temporary file beside it (through the one safe write, which keeps
// the file's access rights and its links), is flushed and read back, the previous file is copied
// into the backup folder the same safe way, and only then does the temporary file replace it.
//
// The caller resolves the application data folder (it belongs to the platform) and passes the
// outcome in; it is only used when a backup copy is made or the folder is asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/util/result.h"

namespace calvara {

// Whole seconds since 1970-01-01 UTC; backup copies are named with it.
using SecondsClock = std::function<std::int64_t()>;
SecondsClock systemSecondsClock();

// Copies kept per document stem; older ones are deleted after each save.
inline constexpr std::size_t kBackupsPerStem = 20;
inline constexpr const char* kBackupFolderName = "copias-de-seguranca";
// Far above any school; a larger file is refused before it is read.
inline constexpr std::uintmax_t kMaxDocumentBytes = 64 * 1024 * 1024;

// The whole file as text, unchanged. Fails with "Não foi possível abrir PATH: ..." also when
// it is no regular file, is larger than kMaxDocumentBytes or is not valid UTF-8.
Result<std::string> loadDocument(const std::filesystem::path& path);

// Asked when the backup copy cannot be made, with the message that says why: true goes on and
// saves without a copy, false fails the save with that message.
using SaveWithoutBackup = std::function<bool(const std::string& backupFailure)>;

// Writes `content` to `path` safely, keeping a backup copy of the file it replaces. Without
// `saveWithoutBackup`, a backup that cannot be made fails the save.
Status saveDocument(const std::filesystem::path& path, std::string_view content,
                    const Result<std::filesystem::path>& dataFolder, const SecondsClock& clock,
                    const SaveWithoutBackup& saveWithoutBackup = {});

// The paragraph of a program's help that says where the backup copies are and how many are kept.
std::string backupsHelp();

// DATA/copias-de-seguranca, created with its parents when missing.
Result<std::filesystem::path> backupsFolder(const Result<std::filesystem::path>& dataFolder);

}  // namespace calvara
