// One wake of the tracker thread, apart from the platform: the pointer
// (`cursor`), the frontmost window (`focus`), click-through, always-on-top
// and the "clickdbg.json" record, each at its own count of wakes.
#pragma once

#include "platform/desktop_source.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmora {

inline constexpr std::uint32_t kFocusEvery = 166;      // wake k with k mod 166 = 0
inline constexpr std::uint32_t kKeepAboveEvery = 250;  // k mod 250 = 2
inline constexpr std::uint32_t kClickDbgEvery = 83;    // k mod 83 = 1
inline constexpr std::uint32_t kHeldFlipAfter = 167;   // wakes of disagreement while a button is held
inline constexpr std::int64_t kWakeSleepNs = 12000000;
inline constexpr double kMoveThreshold = 3.0;           // logical px, both axes summed

struct TrackerState {
  std::uint32_t wakes = 0;
  double last_x = 0, last_y = 0;
  bool applied = false;  // the window was last asked to take the mouse
  std::uint32_t pending = 0;
  std::uint32_t flipfail = 0;
};

struct TrackerGeometry {
  std::int32_t origin_x = 0, origin_y = 0;  // physical px
  double scale = 1.0;
};

// Where a wake's effects go. The X11 loop posts to the shell; tests record.
class TrackerPorts {
 public:
  virtual ~TrackerPorts() = default;
  virtual void sleep_ns(std::int64_t ns) = 0;
  virtual bool emit(std::string_view event, std::string payload_json) = 0;
  // False when the request could not be posted to the main thread.
  virtual bool post_ignore_mouse(bool ignore) = 0;
  virtual bool post_keep_above() = 0;
  virtual void write_clickdbg(const std::string& text) = 0;
};

// Runs wake number state.wakes and counts it.
void tracker_wake(TrackerState& state, const TrackerGeometry& geometry, DesktopSource& desktop, TrackerPorts& ports);

// The `focus` payload from the frontmost application and the window list,
// or nullopt when no window of the frontmost process qualifies.
std::optional<std::string> focus_payload(const std::vector<ScreenWindow>& windows, const FrontmostApp& app);

// The last path component without its final extension; "" when the path is
// empty or ends in "..". Invalid UTF-8 becomes U+FFFD.
std::string file_stem(std::string_view path);

// Unicode lower-case mapping, then the first `max_chars` scalar values.
std::string lower_and_cut(std::string_view text, std::size_t max_chars);
// The first `max_chars` scalar values of valid UTF-8.
std::string cut_chars(std::string_view text, std::size_t max_chars);
// Invalid sequences replaced by U+FFFD.
std::string valid_utf8(std::string_view bytes);

// The "clickdbg.json" text.
std::string clickdbg_text(bool inside, std::size_t rects, double x, double y, bool dragging, std::uint32_t flipfail);

}  // namespace glimmora
