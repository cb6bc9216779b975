// The files the page may have the backend read or write: only those the user chose, and each
// only for what it was chosen for. A page is not trusted to name paths, since whatever runs in it
// could name any file; so every command that takes a path acts only on one granted for its own
// use: a school chosen in "Abrir escola" or named at start is read as a school (and once read as
// one, saved too); a school chosen in "Gravar escola", opened or saved is read and written as a
// school, and stays so in later runs as one of the recent files (the one list the welcome screen
// shows, kept in the data folder; the open school's own path is always among them); a logo chosen
// is read as an image; a file chosen in an export's save dialog is written by that export's
// format; a file an export of this run wrote may be opened with the system's program.
//
// Paths are compared exactly as text, the way the dialogs and the recent list give them.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/util/result.h"

namespace calvara {

enum class PathUse {
  kOpenSchool,  // read as a school
  kSchool,      // read and written as a school
  kLogo,        // read as an image
  kPdf,         // written by an export as a PDF
  kXlsx,        // written by an export as a workbook
  kExported,    // opened with the system's program
};

class PathGrants {
 public:
  // The recent schools are kept in DATA/kRecentFileName; without a data folder only this run's
  // choices count.
  explicit PathGrants(std::function<Result<std::filesystem::path>()> dataFolder = {});

  // A path the user chose in a dialog, named at start, or an export wrote: granted for this run.
  void grant(const std::string& path, PathUse use);
  // A school opened or saved: first of the recent files, granted from now on, in later runs too.
  void remember(const std::string& path);
  // A recent file the user takes off the list: no longer granted as a school.
  void forget(const std::string& path);
  // The recent files, most recent first.
  std::vector<std::string> recent();
  // A school may always be read where it may be written.
  bool allows(const std::string& path, PathUse use);

 private:
  std::vector<std::string> readRecent();
  void writeRecent(const std::vector<std::string>& recent);

  std::function<Result<std::filesystem::path>()> dataFolder_;
  std::mutex mutex_;
  std::set<std::pair<std::string, PathUse>> granted_;
  bool recentRead_ = false;
  std::vector<std::string> recent_;  // most recent first
};

// Why a path is refused to a command of `use`, after the command's own "Não foi possível …:".
std::string notGrantedReason(PathUse use);

inline constexpr char kRecentFileName[] = "escolas-recentes.json";

}  // namespace calvara
