// Runs fn(0) … fn(k − 1) on k threads and waits for all of them. An exception in any of them
// (std::bad_alloc under the memory ceiling) is passed on to the caller after every thread has
// ended, instead of ending the process.
#pragma once

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace calvara::engine {

template <class Fn>
void runParallel(int k, Fn fn) {
  if (k <= 1) {
    fn(0);
    return;
  }
  std::exception_ptr failure;
  std::mutex lock;
  std::vector<std::thread> threads;
  auto guarded = [&](int i) {
    try {
      fn(i);
    } catch (...) {
      std::lock_guard<std::mutex> guard(lock);
      if (!failure) failure = std::current_exception();
    }
  };
  try {
    threads.reserve(k);
    for (int i = 1; i < k; ++i) threads.emplace_back(guarded, i);
  } catch (...) {
    // No thread to spare: the ones started finish, and the caller hears why.
    for (auto& th : threads) th.join();
    throw;
  }
  guarded(0);
  for (auto& th : threads) th.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace calvara::engine
