// Waiting on the user-interface thread without freezing it.
//
//   WaitUntil([&] { return page.Ready(); }, 5000);   // events run meanwhile
//   bool ok = RunAside([&] { return DownloadFile(url, file); });
//
// WaitUntil processes events until the condition holds or the time is up.
// RunAside runs slow work (a download) on a worker thread while this thread
// keeps the windows painted and closable; input to them (clicks, keys) waits
// until the work is done, so a page cannot start a second call meanwhile.
// The work's value is returned and its exception (an std::exception) raised
// here. The work must not touch widgets.
#pragma once
#include <exception>
#include <functional>
#include <future>
#include <thread>
#include <type_traits>

namespace vx {

// True when the condition held before the time ran out. `excludeInput`
// holds back clicks and keys meanwhile.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs, bool excludeInput = false);

// Processes events (input held back) until `finished` is ready; the worker
// wakes this thread through WakeWaiter.
void WaitForWorker(const std::future<void>& finished);
void WakeWaiter();

template <class F>
auto RunAside(F&& work) -> decltype(work()) {
  using R = decltype(work());
  std::exception_ptr failure;
  std::conditional_t<std::is_void_v<R>, int, R> value{};
  std::promise<void> done;
  const std::future<void> finished = done.get_future();
  std::thread worker([&] {
    try {
      if constexpr (std::is_void_v<R>)
        work();
      else
        value = work();
    } catch (const std::exception&) {
      failure = std::current_exception();
    }
    done.set_value();
    WakeWaiter();
  });
  WaitForWorker(finished);
  worker.join();
  if (failure) std::rethrow_exception(failure);
  if constexpr (!std::is_void_v<R>) return value;
}

}  // namespace vx
