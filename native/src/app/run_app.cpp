#include "app/run_app.h"

#include "base/app_context.h"
#include "app/dispatcher.h"
#include "selftest/harness_options.h"
#include "base/json.h"
#include "base/panic.h"
#include "app/setup.h"
#include "selftest/harness.h"
#include "shell/inherited_children.h"
#include "shell/shell.h"
#include "storage/panic_log.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace glimmora {

namespace {

constexpr std::size_t kConfigThreadStack = 8u * 1024u * 1024u;

void* config_thread_main(void* out) {
  *static_cast<AppContext*>(out) = build_app_context();
  return nullptr;
}

[[noreturn]] void leave(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(status);
}

}  // namespace

AppContext build_app_context_on_config_thread() {
  AppContext context;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int rc = pthread_attr_setstacksize(&attr, kConfigThreadStack);
  pthread_t thread{};
  if (rc == 0) rc = pthread_create(&thread, &attr, config_thread_main, &context);
  pthread_attr_destroy(&attr);
  if (rc != 0) panic(std::string("unable to create thread with 8MiB stack: ") + std::strerror(rc));
  pthread_join(thread, nullptr);
  return context;
}

void run_app(int argc, char** argv) { run_app_with_handler(argc, argv, dispatch_ipc_command); }

void run_app_with_handler(int argc, char** argv, bool (*handler)(const CommandRequest&)) {
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(argc > 0 ? argc : 0));
  for (int i = 0; i < argc; ++i) {
    std::string arg = argv[i] ? argv[i] : "";
    if (!is_valid_utf8(arg)) {
      // Reported like any panic of the game: whoever launched it learns why
      // it did not start.
      install_panic_hook(report_panic);
      panic("command-line argument " + std::to_string(i) + " is not valid UTF-8");
    }
    args.push_back(std::move(arg));
  }

  if (std::optional<HarnessMode> mode = find_harness_mode(args)) leave(run_harness_mode(*mode));

  // The game run. From here on every panic writes the panic log first.
  install_panic_hook(report_panic);
  shell_save_argv(argc, argv);
  // After a relaunch the previous image's web processes are children of this
  // one; they end once their connection is gone and must not stay zombies.
  reap_inherited_children();

  ShellBuilder builder = shell_builder();
  shell_add_single_instance(builder, handle_second_instance);
  shell_set_command_handler(builder, handler, is_window_command);
  shell_set_setup(builder, setup_app);
  shell_set_quit_signal(builder, handle_quit_signal);

  AppContext context = build_app_context_on_config_thread();
  if (std::optional<std::string> error = shell_build(builder, std::move(context))) {
    panic("error while building the application: " + *error);
  }
  leave(shell_run());
}

}  // namespace glimmora
