#include "disk/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "disk/error_text.h"
#include "disk/file_descriptor.h"

namespace calvara {
namespace fs = std::filesystem;
namespace {

// The kernel's own limit on links followed in one path.
constexpr int kMaxLinks = 40;

// Removes the temporary file on every way out unless the rename took it.
class TempFile {
 public:
  explicit TempFile(fs::path path) : path_(std::move(path)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  const fs::path& path() const { return path_; }
  void release() { path_.clear(); }

 private:
  fs::path path_;
};

// Gives the new file the rights, owner and group of the one it replaces. An owner that cannot
// be kept (only root may give a file away) leaves the writer as owner, with the old rights.
void keepAccess(int fd, const struct stat& old) {
  [[maybe_unused]] const bool kept = ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
                                     ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
  static_cast<void>(::fchmod(fd, old.st_mode & 07777));
}

// Flushes the folder's entry of the renamed file. Some file systems cannot flush a folder; that
// is no failure of the write.
int flushFolder(const fs::path& folder) {
  FileDescriptor fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return errno;
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) return errno;
  return 0;
}

}  // namespace

Result<fs::path> writeTarget(const fs::path& path) {
  fs::path current = path;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0) {
      if (errno == ENOENT) return current;  // a new file, or the missing end of a link
      return Error{systemErrorText(errno)};
    }
    if (!S_ISLNK(info.st_mode)) return current;
    if (hops == kMaxLinks) return Error{systemErrorText(ELOOP)};
    std::error_code ec;
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) return Error{systemErrorText(ec)};
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
}

Status writeFileSafely(const fs::path& path, std::string_view bytes,
                       const SafeWriteOptions& options) {
  return writeFileSafely(
      path, [&](const PieceSink& sink) { sink(bytes); }, options);
}

Status writeFileSafely(const fs::path& path, const std::function<void(const PieceSink&)>& produce,
                       const SafeWriteOptions& options) {
  const auto fail = [&](const char* step, const std::string& reason) {
    return Error{options.failed ? options.failed(reason) : step + reason};
  };
  const std::string cannotWrite = "Não foi possível gravar em " + path.string() + ": ";
  Result<fs::path> resolved = writeTarget(path);
  if (!resolved) return fail(cannotWrite.c_str(), resolved.error());
  const fs::path& target = *resolved;

  std::optional<struct stat> old;
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      return fail(cannotWrite.c_str(),
                  S_ISDIR(info.st_mode) ? systemErrorText(EISDIR) : "Não é um ficheiro normal.");
    }
    old = info;
  } else if (errno != ENOENT) {
    return fail(cannotWrite.c_str(), systemErrorText(errno));
  }

  std::optional<struct stat> access = old;
  if (!options.accessLike.empty() && ::stat(options.accessLike.c_str(), &info) == 0) {
    access = info;
  }

  const fs::path tempName =
      options.tempPath ? options.tempPath(target) : fs::path(target) += ".tmp";
  // A file left by an earlier failure, or a link put in its place, is removed first: the new
  // file is made afresh and never written through a link.
  ::unlink(tempName.c_str());
  // Only the owner may read it until its rights are those of the file it replaces.
  FileDescriptor fd(::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           access ? 0600 : 0666));
  if (fd.get() < 0) return fail(cannotWrite.c_str(), systemErrorText(errno));
  TempFile temp(tempName);
  if (access) keepAccess(fd.get(), *access);

  int writeError = 0;
  produce([&](std::string_view piece) {
    if (writeError == 0) writeError = writeAll(fd.get(), piece);
  });
  if (writeError != 0) return fail("Erro ao gravar: ", systemErrorText(writeError));
  if (::fsync(fd.get()) != 0 || fd.close() != 0) {
    return fail("Erro ao gravar no disco: ", systemErrorText(errno));
  }
  if (options.beforeReplace) {
    if (Status checked = options.beforeReplace(temp.path(), target); !checked) return checked;
  }
  if (::rename(temp.path().c_str(), target.c_str()) != 0) {
    const std::string reason = systemErrorText(errno);
    if (options.replaceFailed) return Error{options.replaceFailed(reason)};
    return fail("Não foi possível substituir o ficheiro: ", reason);
  }
  temp.release();
  if (const int error = flushFolder(target.parent_path()); error != 0) {
    return fail("Erro ao gravar no disco: ", systemErrorText(error));
  }
  return okStatus();
}

}  // namespace calvara
