/*
 * Decides which paths are allowed from two sources: the set granted in this run and the recent
 * list, which is loaded on first need and rewritten when it changes. Each public method takes the
 * mutex once and then calls readRecent and writeRecent, which do not lock; the mutex is not
 * recursive, so locking again in them would deadlock.
 */
#include "backend/commands/path_grants.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/model/file_flows.h"
#include "disk/safe_write.h"
#include "disk/whole_file.h"

namespace calvara {

PathGrants::PathGrants(std::function<Result<std::filesystem::path>()> dataFolder)
    : dataFolder_(std::move(dataFolder)) {}

void PathGrants::grant(const std::string& path) {
  const std::lock_guard lock(mutex_);
  granted_.insert(path);
}

void PathGrants::remember(const std::string& path) {
  const std::lock_guard lock(mutex_);
  granted_.insert(path);
  const std::vector<std::string> recent = readRecent();
  // Already first means the order would not change, so reopening the same school costs no disk
  // write.
  if (!recent.empty() && recent.front() == path) return;
  recent_ = recentWith(recent, path);
  writeRecent(recent_);
}

void PathGrants::forget(const std::string& path) {
  const std::lock_guard lock(mutex_);
  // The run's own grant goes too, even when the path is not on the list; otherwise allows would
  // still accept it until the program ends.
  granted_.erase(path);
  const std::vector<std::string> recent = readRecent();
  if (std::find(recent.begin(), recent.end(), path) == recent.end()) return;
  recent_ = recentWithout(recent, path);
  writeRecent(recent_);
}

std::vector<std::string> PathGrants::recent() {
  const std::lock_guard lock(mutex_);
  return readRecent();
}

bool PathGrants::allows(const std::string& path) {
  const std::lock_guard lock(mutex_);
  if (granted_.contains(path)) return true;
  const std::vector<std::string> recent = readRecent();
  return std::find(recent.begin(), recent.end(), path) != recent.end();
}

// Read once a run: later changes come through `remember`. A missing or unreadable list is an
// empty one.
std::vector<std::string> PathGrants::readRecent() {
  // Without a data folder the list lives in memory alone. The flag is set before the attempt, so a
  // failed read is not tried again.
  if (recentRead_ || !dataFolder_) return recent_;
  recentRead_ = true;
  const Result<std::filesystem::path> folder = dataFolder_();
  if (!folder) return recent_;
  const Result<std::string> text = readRegularFile(*folder / kRecentFileName, 1024 * 1024);
  if (!text) return recent_;
  recent_ = parseRecentList(*text);
  if (recent_.size() > kMaxRecentFiles) recent_.resize(kMaxRecentFiles);
  return recent_;
}

// A list that cannot be written only means the school must be chosen again in a later run.
void PathGrants::writeRecent(const std::vector<std::string>& recent) {
  if (!dataFolder_) return;
  const Result<std::filesystem::path> folder = dataFolder_();
  if (!folder) return;
  std::error_code ignored;
  std::filesystem::create_directories(*folder, ignored);
  static_cast<void>(writeFileSafely(
      *folder / kRecentFileName,
      nlohmann::json(recent).dump(1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

}  // namespace calvara
