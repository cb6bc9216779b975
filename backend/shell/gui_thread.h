// Work a command thread hands to the GUI thread (a dialog), waited for; `fallback` once the event
// loop has ended, so a command still waiting never holds up the exit.
#pragma once

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace calvara {

template <typename T>
T onGuiThread(const std::shared_ptr<std::atomic<bool>>& closing, T fallback,
              std::function<T()> work) {
  if (QThread::currentThread() == qApp->thread()) return work();
  auto answer = std::make_shared<std::promise<T>>();
  std::future<T> answered = answer->get_future();
  QMetaObject::invokeMethod(
      qApp, [=] { answer->set_value(closing->load() ? fallback : work()); }, Qt::QueuedConnection);
  while (answered.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
    if (closing->load()) return fallback;
  }
  return answered.get();
}

}  // namespace calvara
