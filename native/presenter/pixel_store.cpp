#include "pixel_store.h"

#include <algorithm>
#include <cstring>

namespace glimmora::presenter {

namespace {

// Whether the four RGBA pixels at src are all zero bytes (transparent as
// getImageData gives it) and the four image pixels at dst transparent too.
bool clear_over_clear(const std::uint8_t* src, const std::uint32_t* dst) {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  std::memcpy(&a, src, 8);
  std::memcpy(&b, src + 8, 8);
  return (a | b | dst[0] | dst[1] | dst[2] | dst[3]) == 0;
}

}  // namespace

std::uint32_t premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (a == 0) return 0;
  if (a == 255) return 0xff000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
  const auto mul = [a](std::uint8_t c) { return (std::uint32_t{c} * a + 127) / 255; };
  return (std::uint32_t{a} << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

ChangedBox store_pixels(const std::uint8_t* src, int w, int h, std::uint32_t* dst, int stride, int dx, int dy,
                        bool whole) {
  ChangedBox box{w, h, 0, 0};
  for (int row = 0; row < h; row++) {
    const std::uint8_t* s = src + static_cast<long>(row) * w * 4;
    std::uint32_t* d = dst + static_cast<long>(dy + row) * stride + dx;
    int first = -1;
    int last = -1;
    for (int col = 0; col < w; col++, s += 4) {
      // A whole island is mostly empty, over an image that was empty there:
      // four such pixels at a time change nothing.
      while (col + 4 <= w && clear_over_clear(s, d + col)) {
        col += 4;
        s += 16;
      }
      if (col >= w) break;
      const std::uint32_t v = premultiplied(s[0], s[1], s[2], s[3]);
      if (d[col] == v) continue;
      d[col] = v;
      if (first < 0) first = col;
      last = col;
    }
    if (first < 0) continue;
    box.x0 = std::min(box.x0, first);
    box.x1 = std::max(box.x1, last + 1);
    box.y0 = std::min(box.y0, row);
    box.y1 = row + 1;
  }
  if (whole) box = {0, 0, w, h};
  if (box.empty()) return {};
  return {box.x0 + dx, box.y0 + dy, box.x1 + dx, box.y1 + dy};
}

}  // namespace glimmora::presenter
