/*
 * Compacts the rectangle list in place: kept entries move down over rejected ones, so the write
 * index never passes the read index, and the leftover tail is cut off.
 */
#include "overlay/clickable_rects.h"

#include <cmath>

namespace glimmora {

namespace {

bool usable(const ClickRect& r) {
  for (double v : r) {
    if (!std::isfinite(v) || std::fabs(v) > kMaxClickCoordinate) return false;
  }
  return r[2] > 0 && r[3] > 0;
}

}  // namespace

void filter_clickable_rects(std::vector<ClickRect>& rects) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < rects.size() && kept < kMaxClickRects; ++i) {
    if (usable(rects[i])) rects[kept++] = rects[i];
  }
  rects.resize(kept);
}

}  // namespace glimmora
