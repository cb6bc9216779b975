/*
 * Moves whole files between memory and disk through POSIX calls, turning each failure into a
 * sentence for the caller. Reading and writing both open first and then run fstat on the open
 * descriptor, so the kind of file is checked on the very object used, not on a path that could
 * change in between.
 */
#include "disk/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "disk/error_text.h"
#include "disk/file_descriptor.h"

namespace calvara {
namespace {

std::string notRegularText(mode_t mode) {
  if (S_ISDIR(mode)) return systemErrorText(EISDIR);
  if (S_ISFIFO(mode)) return "É um canal (pipe) e não um ficheiro.";
  if (S_ISSOCK(mode)) return "É um ponto de ligação (socket) e não um ficheiro.";
  return "É um dispositivo e não um ficheiro.";
}

std::string tooLargeText(std::uintmax_t maxBytes) {
  // The division drops the fraction: 1,572,864 bytes reads as "1 MB", and limits under 1 MiB are
  // given in bytes.
  constexpr std::uintmax_t kMiB = 1024 * 1024;
  const std::string limit = maxBytes >= kMiB ? std::to_string(maxBytes / kMiB) + " MB"
                                             : std::to_string(maxBytes) + " bytes";
  return "O ficheiro é demasiado grande (mais de " + limit + ").";
}

}  // namespace

int writeAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      // A signal came before any byte was taken; written is unchanged, so the same range is tried
      // again.
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take fewer bytes than asked, so the loop resumes after those taken.
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

Result<std::string> readRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  // Non-blocking, so that opening a named pipe with no writer returns at once.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return Error{systemErrorText(errno)};
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Error{systemErrorText(errno)};
  if (!S_ISREG(info.st_mode)) return Error{notRegularText(info.st_mode)};
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > maxBytes) return Error{tooLargeText(maxBytes)};

  std::string bytes;
  // One byte more than the size, so that a file growing while read is seen to end at once.
  bytes.resize(static_cast<std::size_t>(size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used > maxBytes) return Error{tooLargeText(maxBytes)};
      // With a limit of 100 and a 10-byte file the buffer starts at 11; if it fills, it grows to
      // min(101, 4118) = 101. Filling that last byte proves the file is over the limit.
      bytes.resize(std::min<std::uintmax_t>(maxBytes + 1, used * 2 + 4096));
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return Error{systemErrorText(errno)};
    }
    used += static_cast<std::size_t>(n);
  }
  if (used > maxBytes) return Error{tooLargeText(maxBytes)};
  bytes.resize(used);
  return bytes;
}

Status writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  FileDescriptor fd(
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
  if (fd.get() < 0) return Error{systemErrorText(errno)};
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Error{systemErrorText(errno)};
  if (!S_ISREG(info.st_mode)) return Error{notRegularText(info.st_mode)};
  if (const int error = writeAll(fd.get(), bytes); error != 0) {
    return Error{systemErrorText(error)};
  }
  // Closed by hand because some file systems report a failed write only here, and a destructor
  // could not return it.
  if (fd.close() != 0) return Error{systemErrorText(errno)};
  return okStatus();
}

}  // namespace calvara
