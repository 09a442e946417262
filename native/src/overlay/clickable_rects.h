// The rule by which the page's clickable rectangles are kept: one function,
// used by set_clickable and by the input self test.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace glimmora {

using ClickRect = std::array<double, 4>;  // x, y, w, h in logical px from the overlay origin

inline constexpr std::size_t kMaxClickRects = 64;
inline constexpr double kMaxClickCoordinate = 1000000.0;

// Keeps, in order, the rectangles whose four values are finite with absolute
// value at most 1,000,000 and whose width and height are positive; stops
// after 64 kept. In place. Any thread.
void filter_clickable_rects(std::vector<ClickRect>& rects);

}  // namespace glimmora
