#include "files/app_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace calvara {
namespace {

namespace fs = std::filesystem;

Result<fs::path> homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home);
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) {
    return fs::path(entry->pw_dir);
  }
  return Error{"o sistema não indica nenhuma pasta do utilizador"};
}

// The XDG variable when it names an absolute folder (relative ones are ignored, as the XDG rules
// say), else the home folder's default.
Result<fs::path> userFolder(const char* variable, const char* homeDefault) {
  if (const char* value = std::getenv(variable); value && *value && fs::path(value).is_absolute()) {
    return fs::path(value) / kAppId;
  }
  Result<fs::path> home = homeFolder();
  if (!home) return home;
  return *home / homeDefault / kAppId;
}

}  // namespace

Result<fs::path> userDataFolder() { return userFolder("XDG_DATA_HOME", ".local/share"); }
Result<fs::path> userCacheFolder() { return userFolder("XDG_CACHE_HOME", ".cache"); }

}  // namespace calvara
