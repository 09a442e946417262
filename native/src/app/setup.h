// The setup step: turns the configured window into the desktop overlay, and
// the small actors that end or wake the running program from outside.
#pragma once

#include "base/setup_error.h"
#include "shell/shell.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmora {

// Runs once on the main thread before any page command is delivered.
// Returns the error text when start-up must end.
std::optional<std::string> setup_app(AppHandle app);

// The tray menu handler (main thread): "quit" is start_quit; "summon" calls
// the pet; other ids do nothing.
void handle_tray_menu_event(AppHandle app, const std::string& item_id);

// Asks the page to save and quit (`quit-request`) and starts the quit
// watchdog; each call starts one (main thread).
void start_quit(AppHandle app);

// SIGTERM, SIGINT and SIGHUP (main thread, from the event loop): the first
// does start_quit; one arriving while a quit is under way does nothing.
void handle_quit_signal(AppHandle app);

// The quit watchdog's body: 2 s after a quit was asked for, the program ends
// with status 0, whatever the page did. Runs on its own thread.
void run_quit_watchdog(AppHandle app);

// The single-instance callback, run in the running instance on the guard's
// listener thread. Any thread.
void handle_second_instance(AppHandle app, std::vector<std::string> args, std::string cwd);

}  // namespace glimmora
