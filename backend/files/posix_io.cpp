/*
 * Wraps the POSIX calls for writing and reading whole files, retrying reads and writes that a
 * signal interrupts. A FileDescriptor owns each open file and closes it on early returns, while
 * the writers close it explicitly so that an error from close is reported.
 */
#include "backend/files/posix_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace calvara {
namespace {

// Closes the descriptor on every path out of a function.
class FileDescriptor {
 public:
  // Takes ownership of fd; a negative value from a failed open is accepted and never closed.
  explicit FileDescriptor(int fd) : fd_(fd) {}
  // A copy would close the same number twice, and by then it could belong to another file.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the result, since close can be the first to see a failed write.
  int close() {
    const int result = ::close(fd_);
    // Cleared even when close fails, so the destructor does not close it again.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// Writes all of `bytes`; 0 or the errno of the failed write.
int writeAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    // write may take fewer bytes than asked: if it accepts 4 of 10, the next call starts at offset
    // 4 with 6 left.
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

std::string systemErrorText(int errorNumber) {
  return std::error_code(errorNumber, std::generic_category()).message();
}

Status writeFileDurably(const std::filesystem::path& file, std::string_view bytes,
                        const std::filesystem::path& shownPath) {
  FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.get() < 0) {
    return Error{"Não foi possível gravar em " + shownPath.string() + ": " +
                 systemErrorText(errno)};
  }
  if (const int error = writeAll(fd.get(), bytes); error != 0) {
    return Error{"Erro ao gravar: " + systemErrorText(error)};
  }
  // fsync needs the descriptor still open, so it comes first. If it fails, close is skipped here
  // and the destructor does it; the message is built before that, while errno still holds the
  // failure.
  if (::fsync(fd.get()) != 0 || fd.close() != 0) {
    return Error{"Erro ao gravar no disco: " + systemErrorText(errno)};
  }
  return okStatus();
}

Status writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.get() < 0) return Error{systemErrorText(errno)};
  if (const int error = writeAll(fd.get(), bytes); error != 0) {
    return Error{systemErrorText(error)};
  }
  // No flush comes before this: success means the system accepted the bytes, not that they reached
  // the disk.
  if (fd.close() != 0) return Error{systemErrorText(errno)};
  return okStatus();
}

Result<std::string> readWholeFile(const std::filesystem::path& file) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return Error{systemErrorText(errno)};
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    // Zero marks the end of the file, so an empty file gives an empty string, not an error. A
    // short read is simply appended and the loop goes on.
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return Error{systemErrorText(errno)};
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace calvara
