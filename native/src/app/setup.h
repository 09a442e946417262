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

// The tray menu handler (main thread): "quit" asks the page to save and quit
// and starts the quit watchdog; "summon" calls the pet; other ids do nothing.
void handle_tray_menu_event(AppHandle app, const std::string& item_id);

// The quit watchdog's body: 2 s after the tray's Quit the program ends with
// status 0, whatever the page did. Runs on its own thread.
void run_quit_watchdog(AppHandle app);

// The single-instance callback, run in the running instance on the guard's
// listener thread. Any thread.
void handle_second_instance(AppHandle app, std::vector<std::string> args, std::string cwd);

}  // namespace glimmora
