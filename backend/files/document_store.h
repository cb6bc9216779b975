// Opening and saving school documents (.horario files). A save never leaves the document half
// written: the text goes to a temporary file beside it, is flushed and read back, the previous
// file is copied into the backup folder, and only then does the temporary file replace it.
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

// The whole file as text, unchanged. Fails with "Não foi possível abrir PATH: ..." also when
// the file is not valid UTF-8.
Result<std::string> loadDocument(const std::filesystem::path& path);

// Writes `content` to `path` safely, keeping a backup copy of the file it replaces.
Status saveDocument(const std::filesystem::path& path, std::string_view content,
                    const Result<std::filesystem::path>& dataFolder, const SecondsClock& clock);

// DATA/copias-de-seguranca, created with its parents when missing.
Result<std::filesystem::path> backupsFolder(const Result<std::filesystem::path>& dataFolder);

}  // namespace calvara
