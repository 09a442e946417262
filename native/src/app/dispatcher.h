// The one handler through which every page command reaches the native side.
#pragma once

#include "base/command.h"

#include <string_view>

namespace glimmora {

// True when `name` is one of the system's commands (the request then belongs
// to its body); false for any other name, which the shell answers with
// "Command <name> not found". Callable from any thread.
bool dispatch_ipc_command(const CommandRequest& request);

// Exact, case-sensitive membership in the command table.
bool is_known_command(std::string_view name);

// True for the commands that only hand state to the window (the keyboard,
// the click regions and the hold); the shell runs them on a lane of their
// own, so they never wait behind a save's flushes. Callable from any thread.
bool is_window_command(std::string_view name);

}  // namespace glimmora
