// A small file system of its own for tests of a full disk: a tmpfs mounted in a mount namespace
// of this test process only, so nothing shows outside it and nothing is left if the test dies.
// Where mounting is not allowed (no root, a container that refuses it) the test is skipped with
// the reason; nothing else stands in for a real full disk.
#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace calvara::testing {

// Mounts a tmpfs of `bytes` at `folder` (created); the error text when that is not possible.
inline std::string mountSmallDisk(const std::filesystem::path& folder, std::size_t bytes) {
  static std::string namespaceError = [] {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    // Mounts made here must not reach the rest of the machine.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("private mounts: ") + std::strerror(errno);
    }
    return std::string();
  }();
  if (!namespaceError.empty()) return namespaceError;
  std::filesystem::create_directories(folder);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    return std::string("mount: ") + std::strerror(errno);
  }
  return std::string();
}

inline void unmountSmallDisk(const std::filesystem::path& folder) {
  ::umount2(folder.c_str(), MNT_DETACH);
}

// Bytes a non-root writer can still put on the file system of `folder`.
inline unsigned long long freeBytes(const std::filesystem::path& folder) {
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) return 0;
  return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
}

// Fills the file system of `folder` until a write fails, with a file named `name`.
inline void fillDisk(const std::filesystem::path& folder, const char* name = "enchimento") {
  FILE* out = std::fopen((folder / name).c_str(), "wb");
  ASSERT_NE(out, nullptr);
  const std::string block(4096, 'x');
  while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) {
  }
  // What stdio still holds may fit in part: write it bit by bit until nothing more goes.
  std::fclose(out);
  out = std::fopen((folder / name).c_str(), "ab");
  ASSERT_NE(out, nullptr);
  std::setvbuf(out, nullptr, _IONBF, 0);
  while (std::fputc('x', out) != EOF) {
  }
  std::fclose(out);
}

}  // namespace calvara::testing
