#include "base/panic.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <thread>

namespace glimmora {

namespace {

std::atomic<PanicHook> g_hook{nullptr};
std::atomic_flag g_panicking = ATOMIC_FLAG_INIT;
thread_local bool t_in_panic = false;

[[noreturn]] void on_terminate() {
  std::string message = "uncaught exception";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      message += ": ";
      message += e.what();
    } catch (...) {
    }
  }
  panic(message);
}

}  // namespace

void install_panic_hook(PanicHook hook) {
  g_hook.store(hook);
  std::set_terminate(on_terminate);
}

void panic(const std::string& message, std::source_location where) {
  // Only the first panic writes its entry. A panic raised inside the hook
  // aborts at once; one raised on another thread meanwhile waits for the
  // first thread's abort, so the entry being written is not cut short.
  if (!t_in_panic && !g_panicking.test_and_set()) {
    t_in_panic = true;
    if (PanicHook hook = g_hook.load()) {
      hook(PanicInfo{where.file_name(), where.line(), where.column(), message});
    }
    std::abort();
  }
  if (!t_in_panic && g_hook.load() != nullptr) {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  std::abort();
}

}  // namespace glimmora
