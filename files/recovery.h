// The recovery copy: the open school's unsaved version, written to the data folder when the
// program is ended by a signal (a logout or a shutdown ends every program of the session), and
// offered again at the next start. One copy at a time, since one window edits one school.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/util/result.h"

namespace calvara {

struct RecoveryCopy {
  std::optional<std::string> path;  // the school's file; none for a school never saved
  std::string content;              // the document's file text
};

inline constexpr char kRecoveryFileName[] = "recuperacao.json";

// Writes `copy` to DATA/recuperacao.json (the folder made when missing) through the safe write;
// it takes the access rights of the school's file where there is one.
Status writeRecoveryCopy(const std::filesystem::path& dataFolder, const RecoveryCopy& copy);

// The copy kept in `dataFolder` when it holds changes the school's file does not: it is newer
// than that file, or the school was never saved, or its file is gone. A copy older than its
// school's file, or that cannot be read, is removed and none is given.
std::optional<RecoveryCopy> freshRecoveryCopy(const std::filesystem::path& dataFolder);

// Failures are ignored: a copy that stays is offered again, which the user may decline.
void removeRecoveryCopy(const std::filesystem::path& dataFolder);

}  // namespace calvara
