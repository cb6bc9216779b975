// The files the page may have the backend read or write: only those the user chose. A page is
// not trusted to name paths, since whatever runs in it could name any file; so the commands
// that open or save a school or read a logo act only on a path the user chose in a native
// dialog in this run, the file given at start (or by a second start), or a school opened or saved
// before: the recent files, the one list the welcome screen shows, kept in the data folder across
// runs (the open school's own path is always among them).
//
// Paths are compared exactly as text, the way the dialogs and the recent list give them.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/util/result.h"

namespace calvara {

class PathGrants {
 public:
  // The recent schools are kept in DATA/kRecentFileName; without a data folder only this run's
  // choices count.
  explicit PathGrants(std::function<Result<std::filesystem::path>()> dataFolder = {});

  // A path the user chose in a dialog or named at start: granted for this run.
  void grant(const std::string& path);
  // A school opened or saved: first of the recent files, granted from now on, in later runs too.
  void remember(const std::string& path);
  // A recent file the user takes off the list: no longer granted.
  void forget(const std::string& path);
  // The recent files, most recent first.
  std::vector<std::string> recent();
  bool allows(const std::string& path);

 private:
  std::vector<std::string> readRecent();
  void writeRecent(const std::vector<std::string>& recent);

  std::function<Result<std::filesystem::path>()> dataFolder_;
  std::mutex mutex_;
  std::set<std::string> granted_;
  bool recentRead_ = false;
  std::vector<std::string> recent_;  // most recent first
};

inline constexpr char kRecentFileName[] = "escolas-recentes.json";

}  // namespace calvara
