// Which windows become platforms and where their top edges lie.
#include "overlay/platform_scan.h"

#include "base/json.h"

#include <cmath>
#include <limits>

namespace glimmora {

namespace {

// Truncation toward zero into 32 bits, saturating; NaN reads as 0.
std::int32_t to_i32(double v) {
  if (std::isnan(v)) return 0;
  // The range is tested before the cast, since converting an out-of-range double to an integer is
  // undefined in C++.
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Truncation into an unsigned 32-bit number, saturating.
std::uint32_t to_u32(double v) {
  if (std::isnan(v) || v <= 0) return 0;
  if (v >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(v);
}

// A window without a layer or bounds is dropped, but one without a pid stays. The size limits are
// strict: exactly 80 wide or 30 high is dropped.
bool kept(const ScreenWindow& w, std::uint32_t own_pid) {
  if (!w.layer || std::trunc(*w.layer) != 0) return false;
  if (w.owner_pid && to_u32(*w.owner_pid) == own_pid) return false;
  if (!w.bounds) return false;
  return w.bounds->width > 80 && w.bounds->height > 30;
}

}  // namespace

std::string platforms_payload(const std::optional<std::vector<ScreenWindow>>& windows, std::uint32_t own_pid,
                              const ScanGeometry& g) {
  std::string out = "[";
  if (windows) {
    const double s = g.scale;
    for (const ScreenWindow& w : *windows) {
      if (!kept(w, own_pid)) continue;
      const WindowBounds& b = *w.bounds;
      const std::int64_t x0 = to_i32(s * b.x), y0 = to_i32(s * b.y);
      // Both edges are truncated and the width is their difference: at scale 1.5, x 11 and width
      // 101 give edges 16 and 168, so 152 physical px. The 64-bit type keeps the subtractions from
      // overflowing.
      const std::int64_t x1 = to_i32(s * (b.x + b.width)), y1 = to_i32(s * (b.y + b.height));
      // A window that covers the overlay frame exactly gives no platform; one physical px of
      // difference is enough to keep it.
      if (x0 == g.origin_x && y0 == g.origin_y && x1 - x0 == g.width && y1 - y0 == g.height) continue;
      if (out.size() > 1) out += ",";
      out += "[" + format_json_number(static_cast<double>(x0 - g.origin_x) / s) + "," +
             format_json_number(static_cast<double>(y0 - g.origin_y) / s) + "," +
             format_json_number(static_cast<double>(x1 - x0) / s) + "]";
    }
  }
  return out + "]";
}

}  // namespace glimmora
