// A program started as a child process with its standard output and error on pipes, watched
// until it ends. Standard output is read and dropped so a full pipe never stalls the program;
// standard error arrives line by line.
//
// `terminate` may be called from any thread at any time: the process is only ever signalled
// while it has not been waited for, so its id cannot have been reused by then.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.h"

namespace calvara {

class ChildProcess {
 public:
  // Exit code of a program that ended by itself; nothing when a signal ended it.
  using ExitCode = std::optional<int>;
  using LineSink = std::function<void(std::string_view lineBytes)>;

  // Starts `program` with `args` (argv[0] is the program path), standard input on /dev/null.
  // On failure the error is the system's text.
  static Result<std::shared_ptr<ChildProcess>> start(const std::filesystem::path& program,
                                                     const std::vector<std::string>& args);

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A process still running here is terminated and waited for, never left behind.
  ~ChildProcess();

  // Blocks until the process has ended, passing each line of its standard error to `onErrorLine`
  // in order. Fails with the system's text when the streams cannot be watched; the process is
  // then terminated. Call once.
  Result<ExitCode> watch(const LineSink& onErrorLine);

  // Ends the process by force (SIGKILL); nothing happens once it has been waited for.
  void terminate();

  // True until the process has been waited for.
  bool running();

 private:
  ChildProcess(pid_t pid, int outFd, int errFd);
  // Waits for the end without reaping, then reaps under the lock.
  Result<ExitCode> waitForEnd();
  bool hasExited() const;

  const pid_t pid_;
  int outFd_;
  int errFd_;
  std::mutex mutex_;  // guards reaped_ against a concurrent terminate
  bool reaped_ = false;
};

}  // namespace calvara
