// The one way every program of Calvara replaces a file: a temporary file beside the target,
// written, flushed to the disk, checked, renamed onto the target, and the folder flushed, so the
// file on disk is always either its old complete content or the new complete content.
//
// The replaced file keeps its access rights (and its owner and group where the system allows),
// so a school that only its owner may read stays that way. A symbolic link stays a link: the
// file it names (through any chain of links) is the one replaced, in its own folder. A file with
// several hard links is replaced under the name given only: its other names keep the old
// content, since writing in place would give up the all-or-nothing promise.
// Whatever step fails, the temporary file is removed: a partial file must not keep a full disk
// full.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/util/result.h"

namespace calvara {

struct SafeWriteOptions {
  // The temporary file for the file to be replaced (after links are followed); it must lie in
  // the same folder. Empty: the target's name with ".tmp" added.
  std::function<std::filesystem::path(const std::filesystem::path& target)> tempPath;
  // Runs once the temporary file is complete on the disk, before it replaces `target`: a failure
  // stops the write with its message and the target stays as it was.
  std::function<Status(const std::filesystem::path& temp, const std::filesystem::path& target)>
      beforeReplace;
  // The message when the rename fails, given the system's sentence. Empty:
  // "Não foi possível substituir o ficheiro: " + sentence.
  std::function<std::string(const std::string& reason)> replaceFailed;
  // When set, the written file takes the access rights, owner and group of this one instead of
  // those of the file it replaces (a backup copy takes those of the document it keeps).
  std::filesystem::path accessLike;
  // When set, the message of every failure but the hook's, given the system's sentence, for a
  // write that is one step of a larger one (a backup copy).
  std::function<std::string(const std::string& reason)> failed;
};

// Writes `bytes` to `path` safely. Failures, each ending in the system's sentence: "Não foi
// possível gravar em PATH: …" (the target cannot be reached or the temporary file made), "Erro ao
// gravar: …", "Erro ao gravar no disco: …" (the flush), the hook's own message, and the rename's.
Status writeFileSafely(const std::filesystem::path& path, std::string_view bytes,
                       const SafeWriteOptions& options = {});

// The same, for content too large to hold whole: `produce` hands the bytes to the sink in
// pieces. An exception it throws removes the temporary file and goes on to the caller.
using PieceSink = std::function<void(std::string_view piece)>;
Status writeFileSafely(const std::filesystem::path& path,
                       const std::function<void(const PieceSink&)>& produce,
                       const SafeWriteOptions& options = {});

// The file a write to `path` replaces: `path` itself, or the end of its chain of symbolic links
// (relative links taken from their own folder). It need not exist yet. The error is the system's
// sentence.
Result<std::filesystem::path> writeTarget(const std::filesystem::path& path);

}  // namespace calvara
