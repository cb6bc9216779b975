#include "runner/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "disk/error_text.h"
#include "runner/progress_line.h"

extern char** environ;

namespace calvara {
namespace {

// How often a watch with open pipes checks whether the process has ended: a helper the
// program left behind may keep the pipes open after it exits.
constexpr int kExitCheckMilliseconds = 100;
// What one turn of the loop reads from a stream, so a flood on one never starves the other.
constexpr std::size_t kBytesPerTurn = 256 * 1024;
// After the exit, what can still be in a pipe: at most its capacity (1 MiB is Linux's limit for
// pipes a user may enlarge). A bound, because a helper left behind may keep writing.
constexpr std::size_t kBytesAfterExit = 1024 * 1024;

struct Pipe {
  int read = -1;
  int write = -1;
};

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

Result<Pipe> makePipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return Error{systemErrorText(errno)};
  return Pipe{fds[0], fds[1]};
}

// Between fork and exec only calls that are safe in the child of a threaded program: no
// allocation, no lock. What fails is reported through `report` as an errno value.
[[noreturn]] void startInChild(const char* program, char* const* argv, int outWrite, int errWrite,
                               pid_t parent, int report) {
  auto fail = [report](int error) {
    [[maybe_unused]] const ssize_t n = ::write(report, &error, sizeof error);
    ::_exit(127);
  };
  // A group of its own whose id is the program's: ending the group ends its helpers too.
  if (::setpgid(0, 0) != 0) fail(errno);
  // The program ends with the thread that started it, so a window killed by force (SIGKILL
  // leaves no time to end anything) takes the engine with it, whatever the engine is.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) fail(errno);
  // A parent already gone would never send it.
  if (::getppid() != parent) ::_exit(127);
  const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (nullFd < 0) fail(errno);
  if (::dup2(nullFd, 0) < 0 || ::dup2(outWrite, 1) < 0 || ::dup2(errWrite, 2) < 0) fail(errno);
  // The calling thread may block signals or the program may ignore SIGPIPE; the engine
  // starts with the defaults.
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP})
    ::sigaction(signal, &defaults, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execve(program, argv, environ);
  fail(errno);
}

// Reads what is available on a non-blocking descriptor, up to `limit` bytes, closing it at the
// end of the stream or on an error (kept in `error`).
void readAvailable(int& fd, const std::function<void(std::string_view)>& onBytes, int& error,
                   std::size_t limit) {
  std::array<char, 64 * 1024> buffer;
  for (std::size_t total = 0; total < limit;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n > 0) {
      onBytes(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
      total += static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) {
      closeFd(fd);
      return;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    error = errno;
    closeFd(fd);
    return;
  }
}

}  // namespace

Result<std::shared_ptr<ChildProcess>> ChildProcess::start(const std::filesystem::path& program,
                                                          const std::vector<std::string>& args) {
  Result<Pipe> out = makePipe();
  if (!out) return Error{out.error()};
  Result<Pipe> err = makePipe();
  if (!err) {
    ::close(out->read);
    ::close(out->write);
    return Error{err.error()};
  }
  Pipe outPipe = *out;
  Pipe errPipe = *err;

  std::vector<char*> argv;
  std::string programText = program.string();
  argv.push_back(programText.data());
  std::vector<std::string> argsCopy = args;
  for (std::string& arg : argsCopy) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // The child says through this pipe why it could not start; it closes at the exec.
  Result<Pipe> madeReport = makePipe();
  if (!madeReport) {
    for (int* fd : {&outPipe.read, &outPipe.write, &errPipe.read, &errPipe.write}) closeFd(*fd);
    return Error{madeReport.error()};
  }
  Pipe report = *madeReport;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    startInChild(programText.c_str(), argv.data(), outPipe.write, errPipe.write, parent,
                 report.write);
  }
  int error = pid < 0 ? errno : 0;
  // Also here, so the group exists before the parent may signal it (EACCES once it has exec'd).
  if (pid > 0) ::setpgid(pid, pid);
  closeFd(outPipe.write);
  closeFd(errPipe.write);
  closeFd(report.write);
  if (pid > 0) {
    int childError = 0;
    ssize_t n;
    while ((n = ::read(report.read, &childError, sizeof childError)) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof childError)) {
      error = childError;
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  closeFd(report.read);
  if (error != 0) {
    closeFd(outPipe.read);
    closeFd(errPipe.read);
    return Error{systemErrorText(error)};
  }
  ::fcntl(outPipe.read, F_SETFL, ::fcntl(outPipe.read, F_GETFL) | O_NONBLOCK);
  ::fcntl(errPipe.read, F_SETFL, ::fcntl(errPipe.read, F_GETFL) | O_NONBLOCK);
  return std::shared_ptr<ChildProcess>(new ChildProcess(pid, outPipe.read, errPipe.read));
}

ChildProcess::ChildProcess(pid_t pid, int outFd, int errFd)
    : pid_(pid), outFd_(outFd), errFd_(errFd) {}

ChildProcess::~ChildProcess() {
  closeFd(outFd_);
  closeFd(errFd_);
  if (!reaped_) {
    ::kill(-pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

void ChildProcess::terminate(Termination why) {
  const std::lock_guard lock(mutex_);
  if (reaped_) return;
  if (termination_ == Termination::kNone) termination_ = why;
  ::kill(-pid_, SIGKILL);
}

ChildProcess::Termination ChildProcess::termination() {
  const std::lock_guard lock(mutex_);
  return termination_;
}

bool ChildProcess::running() {
  const std::lock_guard lock(mutex_);
  return !reaped_;
}

bool ChildProcess::hasExited() const {
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
    return false;
  }
  return info.si_pid == pid_;
}

Result<ChildProcess::Ending> ChildProcess::watch(const LineSink& onErrorLine,
                                                 const std::function<void()>& onTurn) {
  LineSplitter errLines;
  const auto onErrBytes = [&](std::string_view bytes) { errLines.feed(bytes, onErrorLine); };
  const auto dropBytes = [](std::string_view) {};
  int readError = 0;
  while ((outFd_ >= 0 || errFd_ >= 0) && readError == 0) {
    std::array<pollfd, 2> fds{{{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}}};
    const int ready = ::poll(fds.data(), fds.size(), kExitCheckMilliseconds);
    if (ready < 0) {
      if (errno == EINTR) continue;
      readError = errno;
      break;
    }
    // Standard error first: when both have data, its lines are the ones anybody waits for.
    if (errFd_ >= 0 && fds[1].revents != 0) {
      readAvailable(errFd_, onErrBytes, readError, kBytesPerTurn);
    }
    if (outFd_ >= 0 && fds[0].revents != 0) {
      readAvailable(outFd_, dropBytes, readError, kBytesPerTurn);
    }
    if (onTurn) onTurn();
    if (hasExited()) {
      // Everything the program wrote is in the pipes now; take it and stop.
      if (errFd_ >= 0) readAvailable(errFd_, onErrBytes, readError, kBytesAfterExit);
      break;
    }
  }
  errLines.finish(onErrorLine);
  closeFd(outFd_);
  closeFd(errFd_);
  if (readError != 0) {
    terminate(Termination::kRunOver);
    static_cast<void>(waitForEnd());
    return Error{systemErrorText(readError)};
  }
  return waitForEnd();
}

Result<ChildProcess::Ending> ChildProcess::waitForEnd() {
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) != 0) {
    if (errno != EINTR) return Error{systemErrorText(errno)};
  }
  const std::lock_guard lock(mutex_);
  // The program has ended but is not reaped, so its group id is still its own: whatever it
  // left running goes with it.
  ::kill(-pid_, SIGKILL);
  int status = 0;
  pid_t done;
  while ((done = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
  }
  if (done < 0) return Error{systemErrorText(errno)};
  reaped_ = true;
  if (WIFEXITED(status)) return Ending{WEXITSTATUS(status), 0};
  return Ending{std::nullopt, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

}  // namespace calvara
