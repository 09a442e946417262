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

#include "base/command_bodies.h"
#include "overlay/click_state.h"

#include <mutex>
#include <pthread.h>

namespace glimmora {

namespace {

// The last `cursor` payload sent, for a page that starts listening after the
// pointer came to rest ("null" until one is sent).
struct LastCursor {
  std::mutex lock;
  std::string payload = "null";
};

LastCursor& last_cursor() {
  static auto* c = new LastCursor;  // never destroyed: the tracker writes it to the end
  return *c;
}

class ShellPorts final : public TrackerPorts {
 public:
  explicit ShellPorts(AppHandle app) : app_(app) {}
  void sleep_ns(std::int64_t ns) override { sleep_full(ns); }
  bool emit(std::string_view event, std::string payload_json) override {
    if (event == "cursor") {
      LastCursor& c = last_cursor();
      std::lock_guard<std::mutex> guard(c.lock);
      c.payload = payload_json;
    }
    return shell_emit(app_, event, std::move(payload_json));
  }
  // The window's input shape, set from the click list, decides where presses
  // land; a flip of the tracker's decision sets that shape once more.
  bool post_ignore_mouse(bool) override { return post_overlay_input_refresh(); }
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

void cmd_get_cursor(const CommandRequest& request) {
  LastCursor& c = last_cursor();
  std::string payload;
  {
    std::lock_guard<std::mutex> guard(c.lock);
    payload = c.payload;
  }
  reply_json(request, payload);
}

void spawn_desktop_tracker(TrackerStart start) {
  store_page_scale(start.scale);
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
