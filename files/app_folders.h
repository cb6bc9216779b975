// The program's application identifier and the per-user folders it names, resolved the way the
// window's framework resolves them on Linux, so the command line keeps its backup copies and run
// files in the same places as the window.
#pragma once

#include <filesystem>

#include "core/util/result.h"

namespace calvara {

inline constexpr char kAppId[] = "org.calvara.horarios";

// $XDG_DATA_HOME (or ~/.local/share) / kAppId: where the backup copies live.
Result<std::filesystem::path> userDataFolder();
// $XDG_CACHE_HOME (or ~/.cache) / kAppId: where the engine's run files live.
Result<std::filesystem::path> userCacheFolder();

}  // namespace calvara
