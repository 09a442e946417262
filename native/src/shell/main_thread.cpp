// Posting work to the main thread and asking the event loop to exit.
#include "shell/shell_internal.h"

#include <atomic>

namespace glimmora {

namespace shell_detail {

namespace {

// 0: not started yet (posts queue up for the loop), 1: running, 2: ended.
std::atomic<int> g_loop_phase{0};
std::atomic<bool> g_exit_requested{false};
std::atomic<int> g_exit_code{0};

gboolean run_task(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void free_task(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void mark_loop_started() { g_loop_phase.store(1); }
void mark_loop_ended() { g_loop_phase.store(2); }
int requested_exit_code() { return g_exit_code.load(); }

}  // namespace shell_detail

bool shell_post(std::function<void()> task) {
  using namespace shell_detail;
  if (g_loop_phase.load() == 2) return false;
  auto* box = new std::function<void()>(std::move(task));
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_task, box, free_task);
  return true;
}

bool shell_request_exit(AppHandle, int code) {
  using namespace shell_detail;
  return shell_post([code] {
    if (g_exit_requested.exchange(true)) return;
    g_exit_code.store(code);
    gtk_main_quit();
  });
}

void shell_cleanup_before_exit() {
  // Nothing is buffered in the shell itself; flush what the process printed.
  std::fflush(stdout);
  std::fflush(stderr);
}

}  // namespace glimmora
