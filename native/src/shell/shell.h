// The webview application shell: one GTK window hosting one WebKit view that
// shows the embedded page, the page bridge, events to the page, posting to
// the main thread, the exit request and relaunch.
//
// Threading: functions marked "any thread" may be called from any thread;
// every other function runs on the main thread only.
#pragma once

#include "base/app_context.h"
#include "base/command.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmora {

// The process's one application. Copyable; handed to worker threads.
struct AppHandle {
  int id = 0;
};

using CommandHandler = bool (*)(const CommandRequest& request);
// True for a command that only hands state to the window: it runs on a lane
// of its own, never behind another command's file work. Any thread.
using WindowCommandTest = bool (*)(std::string_view name);
using SetupStep = std::optional<std::string> (*)(AppHandle app);  // error text on failure
using SecondInstanceCallback = void (*)(AppHandle app, std::vector<std::string> args, std::string cwd);
using QuitSignalHandler = void (*)(AppHandle app);

struct ShellBuilder {
  SecondInstanceCallback on_second_instance = nullptr;
  CommandHandler command_handler = nullptr;
  WindowCommandTest window_command = nullptr;
  SetupStep setup = nullptr;
  QuitSignalHandler on_quit_signal = nullptr;
};

ShellBuilder shell_builder();
void shell_add_single_instance(ShellBuilder& builder, SecondInstanceCallback callback);
void shell_set_command_handler(ShellBuilder& builder, CommandHandler handler, WindowCommandTest window_command);
void shell_set_setup(ShellBuilder& builder, SetupStep setup);
// What SIGTERM, SIGINT and SIGHUP do: `handler` runs on the main thread from
// the event loop, once per signal (one that came before the loop started runs
// when it starts). Without one, a signal ends the loop with code 0.
void shell_set_quit_signal(ShellBuilder& builder, QuitSignalHandler handler);

// Opens the display (X11) and keeps the builder and configuration. Returns
// the error text when the display cannot be opened.
std::optional<std::string> shell_build(ShellBuilder builder, AppContext context);

// Takes the quit signals, creates the configured windows, runs the setup step
// once (a failure panics), then runs the event loop until an exit is
// requested; returns the requested exit code.
int shell_run();

// The configuration the shell was built from (main thread, after shell_build).
const AppContext& shell_context();

// Runs `task` on the main thread. False ("not delivered") once the event
// loop has ended. Any thread.
bool shell_post(std::function<void()> task);

// Asks the event loop to end with `code`; the first request that arrives
// wins. False when the loop is already gone. Any thread.
bool shell_request_exit(AppHandle app, int code);

// Sends one named event with a JSON payload to every page listener. The
// payload travels as data, never as script text. False when it cannot be
// delivered. Any thread.
bool shell_emit(AppHandle app, std::string_view event, std::string payload_json);

// Notes the tray icon's title carries after the product name, in this order:
// why the window is hidden, what the load passed over, why saves are refused.
enum class TrayNote { window, load, saving };
inline constexpr std::size_t kTrayNoteCount = 3;

// Sets one note of the tray icon's title ("" takes it away); the title is
// "Glimmora (note; note)" while any is set. Any thread.
void shell_set_tray_note(TrayNote which, std::string note);

// Work the shell does before the process ends outside the event loop.
void shell_cleanup_before_exit();

// Keeps the process's argument vector and the path it was started from for
// relaunch; called once at entry.
void shell_save_argv(int argc, char** argv);

// Replaces the process image with a fresh start of the same program (started
// by the same path, so it keeps its process name; after an upgrade, the new
// program there) and arguments, every descriptor above 2 closed. Returns only
// on failure, with the error text. Any thread.
std::string shell_relaunch();

}  // namespace glimmora
