// Page rectangles to window boxes for the input shape.
#include "shell/input_area.h"

#include <algorithm>
#include <cmath>

namespace glimmora {

std::vector<InputBox> input_boxes(const InputArea& area, int window_scale, int width, int height) {
  std::vector<InputBox> out;
  if (width <= 0 || height <= 0 || window_scale <= 0 || !(area.page_scale > 0) || !std::isfinite(area.page_scale)) {
    return out;
  }
  if (area.whole) {
    out.push_back({0, 0, width, height});
    return out;
  }
  const double k = area.page_scale / window_scale;
  for (const auto& r : area.rects) {
    const double x0 = std::floor(r[0] * k), y0 = std::floor(r[1] * k);
    // Edges belong to the rectangle, as in the tracker's hit test: the pixel
    // under its right and bottom edge is in.
    const double x1 = std::floor((r[0] + r[2]) * k) + 1, y1 = std::floor((r[1] + r[3]) * k) + 1;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) continue;
    const int cx0 = static_cast<int>(std::clamp(x0, 0.0, static_cast<double>(width)));
    const int cy0 = static_cast<int>(std::clamp(y0, 0.0, static_cast<double>(height)));
    const int cx1 = static_cast<int>(std::clamp(x1, 0.0, static_cast<double>(width)));
    const int cy1 = static_cast<int>(std::clamp(y1, 0.0, static_cast<double>(height)));
    if (cx1 > cx0 && cy1 > cy0) out.push_back({cx0, cy0, cx1 - cx0, cy1 - cy0});
  }
  return out;
}

}  // namespace glimmora
