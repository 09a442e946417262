// The tracker's wake: the order of its steps and the counts that pick them.
#include "overlay/tracker_wake.h"

#include "base/json.h"
#include "overlay/click_state.h"

#include <glib.h>

#include <cmath>
#include <limits>

namespace glimmora {

namespace {

std::uint32_t saturating_inc(std::uint32_t v) { return v == std::numeric_limits<std::uint32_t>::max() ? v : v + 1; }

// Truncation toward zero into 32 bits, saturating; NaN reads as 0.
std::int32_t to_i32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

bool is_integer(const std::optional<double>& v) {
  return v && std::isfinite(*v) && std::trunc(*v) == *v;
}

// Emits nothing when the list, the frontmost application or a qualifying window is missing, so a
// failed read sends no empty focus event.
void send_focus(DesktopSource& desktop, TrackerPorts& ports, double scale) {
  std::optional<std::vector<ScreenWindow>> windows = desktop.on_screen_windows({scale, true, true});
  if (!windows || windows->empty()) return;
  std::optional<FrontmostApp> app = desktop.frontmost();
  if (!app) return;
  if (std::optional<std::string> payload = focus_payload(*windows, *app)) ports.emit("focus", std::move(*payload));
}

}  // namespace

std::string valid_utf8(std::string_view bytes) {
  gchar* fixed = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
  std::string out(fixed);
  g_free(fixed);
  return out;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the cut falls just before
// a lead byte and splits no character: "éa" cut to 1 ends after byte 2.
std::string cut_chars(std::string_view text, std::size_t max_chars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == max_chars) return std::string(text.substr(0, i));
      ++chars;
    }
  }
  return std::string(text);
}

std::string lower_and_cut(std::string_view text, std::size_t max_chars) {
  const std::string valid = valid_utf8(text);
  // Lower-casing comes before the cut because it can change the number of characters.
  gchar* lower = g_utf8_strdown(valid.c_str(), static_cast<gssize>(valid.size()));
  std::string out(lower);
  g_free(lower);
  return cut_chars(out, max_chars);
}

// Only the last dot splits, and a leading dot belongs to the name: "/a/b.tar.gz/" gives "b.tar"
// and ".profile" stays whole, while "/" gives "".
std::string file_stem(std::string_view path) {
  if (path.empty()) return "";
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "..") return "";
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot != 0) name = name.substr(0, dot);
  return valid_utf8(name);
}

// The list runs front to back, so the first window that passes is the frontmost one of that
// process.
std::optional<std::string> focus_payload(const std::vector<ScreenWindow>& windows, const FrontmostApp& app) {
  for (const ScreenWindow& w : windows) {
    if (!is_integer(w.owner_pid) || *w.owner_pid != static_cast<double>(app.pid)) continue;
    // Absent bounds pass this test. The negated form also rejects NaN sizes, which a plain "less
    // than 50" would let through.
    if (w.bounds && !(w.bounds->width >= 50 && w.bounds->height >= 50)) continue;
    if (!is_integer(w.number)) continue;
    const std::string title = cut_chars(valid_utf8(w.title.value_or("")), 512);
    // The path's stem and the owner name share one string: "/usr/bin/Foo.bin" owned by "Bar" gives
    // "foo bar".
    const std::string exe = lower_and_cut(file_stem(app.bundle_path) + " " + w.owner_name.value_or(""), 256);
    return "[" + json_quote(title) + "," + json_quote(exe) + "]";
  }
  return std::nullopt;
}

std::string clickdbg_text(bool inside, std::size_t rects, double x, double y, bool dragging, std::uint32_t flipfail) {
  std::string out = "{\"inside\":";
  out += inside ? "true" : "false";
  out += ",\"rects\":" + std::to_string(rects);
  out += ",\"cursor\":[" + format_json_number(x) + "," + format_json_number(y) + "]";
  out += ",\"dragging\":";
  out += dragging ? "true" : "false";
  out += ",\"flipfail\":" + std::to_string(flipfail) + "}";
  return out;
}

// The pointer is read before the buttons because the X11 source answers button_down from the mask
// that came with the pointer query. The periodic steps first run at wakes 0 (focus), 1 (record)
// and 2 (keep above).
void tracker_wake(TrackerState& state, const TrackerGeometry& geometry, DesktopSource& desktop, TrackerPorts& ports) {
  const std::uint32_t k = state.wakes;
  ports.sleep_ns(kWakeSleepNs);

  if (k % kFocusEvery == 0) send_focus(desktop, ports, geometry.scale);

  std::int32_t px = 0, py = 0;
  if (std::optional<PointerPosition> p = desktop.pointer()) {
    px = to_i32(p->x);
    py = to_i32(p->y);
  }
  // The subtraction is done in 64 bits so that extreme origins cannot overflow: px 300 with origin
  // 100 and scale 2 gives 100.
  const double x = static_cast<double>(static_cast<std::int64_t>(px) - geometry.origin_x) / geometry.scale;
  const double y = static_cast<double>(static_cast<std::int64_t>(py) - geometry.origin_y) / geometry.scale;
  // A NaN distance (scale 0) is not movement.
  if (std::fabs(x - state.last_x) + std::fabs(y - state.last_y) > kMoveThreshold) {
    ports.emit("cursor", "[" + format_json_number(x) + "," + format_json_number(y) + "]");
    // The reference point moves only when an event is sent, so slow movement adds up: steps of 1
    // px along one axis send at the fourth, when the sum of 4 exceeds 3.
    state.last_x = x;
    state.last_y = y;
  }

  if (k % kKeepAboveEvery == 2) ports.post_keep_above();

  // True means the window should take the mouse, the opposite sense of the ignore flag posted
  // below.
  const bool wanted = dragging_flag() || clickable_hit(x, y);
  const bool held = desktop.button_down(0) || desktop.button_down(1) || desktop.button_down(2);
  // Counts wakes in a row of disagreement under a held button; a release or an agreement resets
  // it. A flip therefore waits for the release, or for 167 wakes, about 2 seconds at 12 ms each.
  state.pending = (wanted != state.applied && held) ? saturating_inc(state.pending) : 0;
  if (wanted != state.applied && (!held || state.pending >= kHeldFlipAfter)) {
    if (ports.post_ignore_mouse(!wanted)) {
      // Set only once the post is accepted. After a failure the disagreement remains, and so does
      // the count under a held button, so the next wake tries again.
      state.applied = wanted;
    } else {
      state.flipfail = saturating_inc(state.flipfail);
    }
  }

  if (k % kClickDbgEvery == 1) {
    ports.write_clickdbg(clickdbg_text(state.applied, clickable_count(), x, y, dragging_flag(), state.flipfail));
  }

  // Unsigned, so after the largest value the count wraps to 0 and the schedule starts over.
  state.wakes = k + 1;
}

}  // namespace glimmora
