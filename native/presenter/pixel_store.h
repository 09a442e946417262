// Pixels from the page into an island's image: the page's RGBA (straight
// alpha) turned into the premultiplied ARGB of a 32-bit X visual, written
// only where they differ from what the image holds, with the box of what
// changed, so a put covers only that. Pure.
#pragma once

#include <cstdint>

namespace glimmora::presenter {

struct ChangedBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1); empty when x1 <= x0
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// One RGBA pixel, premultiplied, as 0xAARRGGBB.
std::uint32_t premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

// Stores the w x h RGBA block `src` into `dst` (stride pixels a row) at
// (dx, dy) and answers the box, in dst's pixels, where dst changed; with
// `whole` the box is the whole block whatever dst held.
ChangedBox store_pixels(const std::uint8_t* src, int w, int h, std::uint32_t* dst, int stride, int dx, int dy,
                        bool whole);

}  // namespace glimmora::presenter
