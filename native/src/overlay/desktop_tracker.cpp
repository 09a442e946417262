// The tracker thread's start and its loop (a wake every 12 ms) on the X11
// desktop, posting its window requests to the main thread.
#include "overlay/desktop_tracker.h"

#include "base/spawn_thread.h"
#include "overlay/tracker_wake.h"
#include "platform/overlay_window_posts.h"
#include "platform/sleep.h"
#include "platform/x11_desktop.h"
#include "storage/data_dir.h"
#include "storage/safe_files.h"

#include <pthread.h>

namespace glimmora {

namespace {

class ShellPorts final : public TrackerPorts {
 public:
  explicit ShellPorts(AppHandle app) : app_(app) {}
  void sleep_ns(std::int64_t ns) override { sleep_full(ns); }
  bool emit(std::string_view event, std::string payload_json) override {
    return shell_emit(app_, event, std::move(payload_json));
  }
  bool post_ignore_mouse(bool ignore) override { return post_overlay_ignore_mouse(ignore); }
  bool post_keep_above() override { return post_overlay_keep_above(); }
  void write_clickdbg(const std::string& text) override {
    TextResult<std::string> dir = resolve_data_dir();
    if (!dir) return;
    (void)write_file_atomic(dir.value() + "/clickdbg.json", text);
  }

 private:
  AppHandle app_;
};

}  // namespace

void spawn_desktop_tracker(TrackerStart start) {
  spawn_detached_thread([start] { run_desktop_tracker(start); });
}

void run_desktop_tracker(TrackerStart start) {
  // Named so its own CPU time can be read under /proc/<pid>/task.
  pthread_setname_np(pthread_self(), "tracker");
  X11Desktop desktop;
  ShellPorts ports(start.app);
  TrackerState state;
  const TrackerGeometry geometry{start.origin_x, start.origin_y, start.scale};
  for (;;) tracker_wake(state, geometry, desktop, ports);
}

}  // namespace glimmora
