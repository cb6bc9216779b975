#include "backend/shell/quit_on_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace calvara {
namespace {

using namespace std::chrono_literals;

// From the signal to the end of the program, whatever is still going on then.
constexpr auto kExitDeadline = 1500ms;
// How long an exit forced meanwhile waits for the rescue.
constexpr auto kRescueWait = 1500ms;

// A handler may only write to a pipe; the rescue thread reads it.
int signalPipe[2] = {-1, -1};
std::atomic<bool> signalled{false};

std::mutex rescueMutex;
std::condition_variable rescueDone;
bool rescued = false;

void onSignal(int signal) {
  signalled.store(true);
  const auto byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// An exit() that comes first (Qt ends the program when the X server goes) keeps the program up
// until the rescue has been written.
void waitForRescue() {
  if (!signalled.load()) return;
  std::unique_lock lock(rescueMutex);
  rescueDone.wait_for(lock, kRescueWait, [] { return rescued; });
}

void rescueThenEnd(QCoreApplication* app, const std::function<void()>& rescue) {
  char byte = 0;
  ssize_t n;
  while ((n = ::read(signalPipe[0], &byte, 1)) != 1) {
    if (n == 0 || errno != EINTR) return;
  }
  const auto deadline = std::chrono::steady_clock::now() + kExitDeadline;
  const int code = 128 + byte;
  try {
    rescue();
  } catch (...) {
    // Nothing to be done with a failed rescue: the program still ends.
  }
  {
    const std::lock_guard lock(rescueMutex);
    rescued = true;
  }
  rescueDone.notify_all();
  // exit, not quit: quit asks the window to close, and the window would ask the page.
  QMetaObject::invokeMethod(
      app, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
  std::this_thread::sleep_until(deadline);
  ::_exit(code);
}

}  // namespace

void quitOnSignals(QCoreApplication& app, std::function<void()> rescue) {
  if (::pipe2(signalPipe, O_CLOEXEC) != 0) return;
  // A handler never waits, even on a pipe full of signals.
  ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
  std::atexit(waitForRescue);
  std::thread(rescueThenEnd, &app, std::move(rescue)).detach();
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace calvara
