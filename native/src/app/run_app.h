// The body of the process entry: a harness run or the game.
#pragma once

namespace glimmora {

[[noreturn]] void run_app(int argc, char** argv);

// The same run with another command handler in place of the dispatcher
// (the test probe executable wraps the dispatcher with its own commands).
struct CommandRequest;
[[noreturn]] void run_app_with_handler(int argc, char** argv, bool (*handler)(const CommandRequest&));

// Builds the configuration on a thread with an 8 MiB stack and waits for it.
struct AppContext;
AppContext build_app_context_on_config_thread();

}  // namespace glimmora
