// Page rectangles to island boxes.
#include "shell/island_geometry.h"

#include <algorithm>
#include <cmath>

namespace glimmora {

std::optional<IslandBox> island_box(const IslandPlacement& p, double page_scale, int window_scale, int overlay_width,
                                    int overlay_height) {
  if (!(p.w > 0) || !(p.h > 0) || window_scale <= 0 || overlay_width <= 0 || overlay_height <= 0 ||
      !(page_scale > 0) || !std::isfinite(page_scale)) {
    return std::nullopt;
  }
  const double k = page_scale / window_scale;
  const double right = static_cast<double>(overlay_width), bottom = static_cast<double>(overlay_height);
  const double left = std::floor(p.x * k), top = std::floor(p.y * k);
  // Clamped before the conversion to int, so a huge rectangle cannot overflow.
  const double x0 = std::clamp(left, 0.0, right);
  const double y0 = std::clamp(top, 0.0, bottom);
  const double x1 = std::clamp(std::ceil((p.x + p.w) * k), 0.0, right);
  const double y1 = std::clamp(std::ceil((p.y + p.h) * k), 0.0, bottom);
  if (!(x1 > x0) || !(y1 > y0)) return std::nullopt;
  // The scroll of a huge rectangle is bounded too (no document is that big).
  constexpr double kMaxScroll = 1 << 30;
  return IslandBox{static_cast<int>(x0),
                   static_cast<int>(y0),
                   static_cast<int>(x1 - x0),
                   static_cast<int>(y1 - y0),
                   static_cast<int>(std::min(x0 - left, kMaxScroll)),
                   static_cast<int>(std::min(y0 - top, kMaxScroll))};
}

}  // namespace glimmora
