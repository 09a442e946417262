// Quitting from outside the page: the tray's Quit and the signals that end a
// session (SIGTERM from the session or a service manager, SIGINT from Ctrl-C,
// SIGHUP from a closed terminal) all ask the page to save and quit, and the
// watchdog ends the program 2 s later whatever the page did.
#include "app/setup.h"

#include "base/spawn_thread.h"

#include <atomic>

namespace glimmora {

namespace {

// Set by the first quit request; never cleared (the process is ending).
std::atomic<bool> g_quit_under_way{false};

}  // namespace

void start_quit(AppHandle app) {
  g_quit_under_way.store(true);
  shell_emit(app, "quit-request", "null");
  spawn_detached_thread([app] { run_quit_watchdog(app); });
}

void handle_quit_signal(AppHandle app) {
  // A second signal (Ctrl-C pressed again, a session's SIGHUP after its
  // SIGTERM) starts no later watchdog: the first one's 2 s still hold.
  if (g_quit_under_way.exchange(true)) return;
  start_quit(app);
}

}  // namespace glimmora
