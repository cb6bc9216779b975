/*
 * Keeps one unsaved document as a JSON object with its text and path, and decides on reading
 * whether it is still worth offering, by comparing file times. Reading can delete: a malformed or
 * outdated copy is removed on the way, whereas one that is returned stays on disk.
 */
#include "files/recovery.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "disk/safe_write.h"
#include "disk/whole_file.h"
#include "files/document_store.h"

namespace calvara {
namespace fs = std::filesystem;

Status writeRecoveryCopy(const fs::path& dataFolder, const RecoveryCopy& copy) {
  std::error_code ec;
  // An error here goes unread; a folder that is still missing makes the write below fail.
  fs::create_directories(dataFolder, ec);
  const nlohmann::json text = {
      {"path", copy.path ? nlohmann::json(*copy.path) : nlohmann::json(nullptr)},
      {"content", copy.content}};
  SafeWriteOptions options;
  if (copy.path && fs::exists(fs::path(*copy.path), ec)) options.accessLike = *copy.path;
  // With `replace`, bytes that are not UTF-8 become U+FFFD instead of making dump throw.
  return writeFileSafely(dataFolder / kRecoveryFileName,
                         text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         options);
}

std::optional<RecoveryCopy> freshRecoveryCopy(const fs::path& dataFolder) {
  const fs::path file = dataFolder / kRecoveryFileName;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and is removed
  // below as unreadable.
  if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
  // Its text and a little more: a larger one is none of ours.
  const Result<std::string> text = readRegularFile(file, 2 * kMaxDocumentBytes);
  const nlohmann::json read =
      text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  // A const json must not be indexed by a missing key, so contains comes before each [].
  const bool wellFormed = read.is_object() && read.contains("content") &&
                          read["content"].is_string() && read.contains("path") &&
                          (read["path"].is_string() || read["path"].is_null());
  if (!wellFormed) {
    removeRecoveryCopy(dataFolder);
    return std::nullopt;
  }
  RecoveryCopy copy{std::nullopt, read["content"].get<std::string>()};
  if (read["path"].is_string()) copy.path = read["path"].get<std::string>();
  if (copy.path) {
    std::error_code schoolMissing;
    const fs::file_time_type schoolTime = fs::last_write_time(*copy.path, schoolMissing);
    const fs::file_time_type copyTime = fs::last_write_time(file, ec);
    // Equal times count as saved. When either time cannot be read, the copy is kept.
    if (!schoolMissing && !ec && schoolTime >= copyTime) {
      removeRecoveryCopy(dataFolder);
      return std::nullopt;
    }
  }
  return copy;
}

void removeRecoveryCopy(const fs::path& dataFolder) {
  std::error_code ignored;
  fs::remove(dataFolder / kRecoveryFileName, ignored);
}

}  // namespace calvara
