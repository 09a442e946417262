// Building and running the shell: display, the configured window, the setup
// step and the event loop.
#include "base/panic.h"
#include "shell/shell_internal.h"

#include <glib-unix.h>
#include <csignal>

namespace glimmora {

namespace shell_detail {

ShellState& state() {
  static auto* s = new ShellState;  // process-wide, never destroyed
  return *s;
}

}  // namespace shell_detail

using shell_detail::state;

namespace {

// Runs from the event loop, so the builder kept by shell_build is there.
gboolean on_quit_signal(gpointer) {
  if (QuitSignalHandler handler = state().builder.on_quit_signal) {
    handler(AppHandle{});
  } else {
    shell_request_exit(AppHandle{}, 0);
  }
  return G_SOURCE_CONTINUE;
}

// A session's end (SIGTERM, and SIGHUP when its terminal goes) and Ctrl-C
// (SIGINT) are taken on the main loop, so the page gets to save before the
// process ends.
void take_quit_signals() {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, on_quit_signal, nullptr);
}

}  // namespace

ShellBuilder shell_builder() { return ShellBuilder{}; }
void shell_add_single_instance(ShellBuilder& builder, SecondInstanceCallback callback) {
  builder.on_second_instance = callback;
}
void shell_set_command_handler(ShellBuilder& builder, CommandHandler handler, WindowCommandTest window_command) {
  builder.command_handler = handler;
  builder.window_command = window_command;
}
void shell_set_setup(ShellBuilder& builder, SetupStep setup) { builder.setup = setup; }
void shell_set_quit_signal(ShellBuilder& builder, QuitSignalHandler handler) { builder.on_quit_signal = handler; }

const AppContext& shell_context() { return state().context; }

shell_detail::ShellWindow* shell_find_window(std::string_view label) {
  auto& main = state().main;
  return (main.window != nullptr && main.label == label) ? &main : nullptr;
}

std::optional<std::string> shell_build(ShellBuilder builder, AppContext context) {
  // Read by the web process when it starts: the software GL rasteriser works
  // on the caller's thread, since waking a pool of threads for a few small
  // boxes costs more than the boxes, and layers are painted on the CPU. Set
  // here, before GTK or any other thread can read the environment.
  g_setenv("LP_NUM_THREADS", "0", TRUE);
  g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", TRUE);
  // The web process paints and composites on some thirty threads, and glibc
  // gives each its own malloc arena; what one thread frees stays in its
  // arena, so over a long session the web process kept the arenas' leftovers
  // (10 MiB after two minutes, 117 MiB after thirty). Two arenas serve them
  // all. A value set by the user stands.
  g_setenv("MALLOC_ARENA_MAX", "2", FALSE);
  // glibc serves a block of 128 KiB or more with a mapping of its own, given
  // back when freed, but raises that bound to the size of each such block
  // freed, up to 32 MiB: once a photo or a full-window canvas had come and
  // gone, the pictures' canvases and their copies (up to a few MiB each, made
  // again as they change) came from the heap, whose holes stay resident, and
  // the web process's main heap grew 10 -> 22 MiB in half an hour. A fixed
  // bound of 256 KiB keeps them in mappings of their own. A value set by the
  // user stands.
  g_setenv("MALLOC_MMAP_THRESHOLD_", "262144", FALSE);
  // A later launch ends inside the guard, before any display or window.
  if (builder.on_second_instance != nullptr) {
    if (std::optional<std::string> error = shell_detail::enter_single_instance(
            context.identity.identifier, shell_detail::launch_args(), builder.on_second_instance)) {
      return "single-instance guard: " + *error;
    }
  }
  gdk_set_allowed_backends("x11");
  int argc = 0;
  char** argv = nullptr;
  if (!gtk_init_check(&argc, &argv)) {
    const char* display = g_getenv("DISPLAY");
    return std::string("cannot open display") + (display && *display ? std::string(" ") + display : std::string());
  }
  state().builder = builder;
  state().context = std::move(context);
  state().built = true;
  return std::nullopt;
}

int shell_run() {
  auto& s = state();
  if (!s.built) panic("shell_run before shell_build");
  // From here on a quit signal waits for the loop (one that comes during
  // setup is taken once it runs). Before, while the display is still being
  // opened, it ends the process as it always does: nothing is there to save.
  take_quit_signals();
  for (const WindowConfig& cfg : s.context.windows) {
    s.main = shell_detail::create_window(cfg);
    break;  // one window is configured
  }
  if (s.builder.setup != nullptr) {
    if (std::optional<std::string> error = s.builder.setup(AppHandle{})) {
      panic("Failed to setup app: error encountered during setup hook: " + *error);
    }
  }
  if (s.main.window != nullptr) {
    const WindowConfig* cfg = find_window_config(s.context, s.main.label);
    if (cfg != nullptr && cfg->visible) shell_detail::show_while_composited(s.main);
  }
  shell_detail::mark_loop_started();
  gtk_main();
  shell_detail::mark_loop_ended();
  return shell_detail::requested_exit_code();
}

}  // namespace glimmora
