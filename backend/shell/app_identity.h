// The program's fixed identity: it names the per-user data and cache folders and the
// single-instance channel, and must be the same in every build.
#pragma once

#include "files/app_folders.h"  // kAppId, shared with the command line

namespace calvara {

inline constexpr char kWindowTitle[] = "Calvara — Horários Escolares";
inline constexpr char kScheme[] = "calvara";
inline constexpr char kHost[] = "app";
inline constexpr char kStartUrl[] = "calvara://app/index.html";

}  // namespace calvara
