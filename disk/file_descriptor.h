// A file descriptor closed on every way out of a function, and the write loop the file steps
// share.
#pragma once

#include <unistd.h>

#include <string_view>

namespace calvara {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the result, since close can be the first to see a failed write.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// Writes all of `bytes`; 0 or the errno of the failed write.
int writeAll(int fd, std::string_view bytes);

}  // namespace calvara
