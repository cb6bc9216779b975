// A program started as a child process with its standard output and error on pipes, watched
// until it ends. Standard output is read and dropped so a full pipe never stalls the program;
// standard error arrives line by line.
//
// The program runs in a process group of its own, so that ending it ends whatever it started
// too: a helper it left behind never outlives the run. `terminate` may be called from any thread
// at any time: the group is only ever signalled while the program has not been waited for, so
// its id cannot have been reused by then.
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
  // How the program ended: its exit code, or the signal that ended it.
  struct Ending {
    std::optional<int> exitCode;
    int signal = 0;
  };
  // Why the process was ended by force, if it was.
  enum class Termination { kNone, kForcedStop, kShutDown, kRunOver };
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
  // in order and calling `onTurn` (when given) at least every 100 ms. Fails with the system's
  // text when the streams cannot be watched; the process is then terminated. Once the program
  // has ended, what is left of its process group is ended too. Call once.
  Result<Ending> watch(const LineSink& onErrorLine, const std::function<void()>& onTurn = {});

  // Ends the process and its group by force (SIGKILL), remembering the first `why`; nothing
  // happens once it has been waited for.
  void terminate(Termination why);

  // Why it was ended by force: kNone when it ended by itself.
  Termination termination();

  // True until the process has been waited for.
  bool running();

 private:
  ChildProcess(pid_t pid, int outFd, int errFd);
  // Waits for the end without reaping, ends the rest of the group, then reaps under the lock.
  Result<Ending> waitForEnd();
  bool hasExited() const;

  const pid_t pid_;
  int outFd_;
  int errFd_;
  std::mutex mutex_;  // guards reaped_ and termination_ against a concurrent terminate
  bool reaped_ = false;
  Termination termination_ = Termination::kNone;
};

}  // namespace calvara
