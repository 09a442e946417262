/*
 * Keeps one process-wide list of display work areas behind a mutex. The setter replaces the whole
 * list, and get_monitors formats a private copy after the lock is released, giving "[]" until a
 * list has been set.
 */
#include "app/monitor_list.h"

#include "base/command_bodies.h"
#include "base/json.h"

#include <mutex>

namespace glimmora {

namespace {

// Process-wide, never destroyed; the lock is held only to swap or copy.
std::mutex& monitor_lock() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<MonitorRect>& monitor_rects() {
  static auto* v = new std::vector<MonitorRect>;
  return *v;
}

}  // namespace

void set_monitor_rects(std::vector<MonitorRect> rects) {
  std::lock_guard lock(monitor_lock());
  // The old list ends up in the parameter, which is destroyed after the lock, so no memory is
  // freed while it is held.
  monitor_rects().swap(rects);
}

std::vector<MonitorRect> copy_monitor_rects() {
  std::lock_guard lock(monitor_lock());
  return monitor_rects();
}

std::string monitor_rects_json(const std::vector<MonitorRect>& rects) {
  std::string out = "[";
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (i) out += ',';
    out += '[';
    for (std::size_t k = 0; k < 4; ++k) {
      if (k) out += ',';
      out += format_json_number(rects[i][k]);
    }
    out += ']';
  }
  return out + "]";
}

void cmd_get_monitors(const CommandRequest& request) { reply_json(request, monitor_rects_json(copy_monitor_rects())); }

}  // namespace glimmora
