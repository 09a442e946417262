// Storing the page's pixels into an island's image: premultiplied the way
// an ARGB window shows them, and only the box that changed is put.
#include "pixel_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace glimmora::presenter {
namespace {

TEST(PixelStore, Premultiplies) {
  EXPECT_EQ(premultiplied(255, 128, 0, 0), 0u);            // transparent is all zero
  EXPECT_EQ(premultiplied(10, 20, 30, 255), 0xff0a141eu);  // opaque as it is
  EXPECT_EQ(premultiplied(255, 255, 255, 128), 0x80808080u);
  EXPECT_EQ(premultiplied(200, 100, 0, 51), 0x33281400u);  // 200*51/255 = 40, 100*51/255 = 20
}

TEST(PixelStore, ReportsOnlyTheChangedBox) {
  const int stride = 8;
  std::vector<std::uint32_t> image(stride * 6, 0);
  std::vector<std::uint8_t> block(4 * 3 * 4, 0);  // 4 x 3, transparent
  // Nothing differs from a transparent image.
  EXPECT_TRUE(store_pixels(block.data(), 4, 3, image.data(), stride, 2, 1, false).empty());
  // Two pixels change: the box spans them, in the image's coordinates.
  const auto set = [&](int x, int y) {
    std::uint8_t* p = &block[static_cast<std::size_t>((y * 4 + x) * 4)];
    p[0] = 255;
    p[3] = 255;
  };
  set(1, 0);
  set(3, 2);
  const ChangedBox box = store_pixels(block.data(), 4, 3, image.data(), stride, 2, 1, false);
  EXPECT_EQ(box.x0, 3);
  EXPECT_EQ(box.y0, 1);
  EXPECT_EQ(box.x1, 6);
  EXPECT_EQ(box.y1, 4);
  EXPECT_EQ(image[1 * stride + 3], 0xffff0000u);
  EXPECT_EQ(image[3 * stride + 5], 0xffff0000u);
  EXPECT_EQ(image[0], 0u);  // outside the block untouched
  // The same pixels again change nothing; `whole` puts the block anyway.
  EXPECT_TRUE(store_pixels(block.data(), 4, 3, image.data(), stride, 2, 1, false).empty());
  const ChangedBox all = store_pixels(block.data(), 4, 3, image.data(), stride, 2, 1, true);
  EXPECT_EQ(all.x0, 2);
  EXPECT_EQ(all.y0, 1);
  EXPECT_EQ(all.x1, 6);
  EXPECT_EQ(all.y1, 4);
}

// Transparent runs are skipped four pixels at a time: the image and the box
// come out as pixel by pixel, at a row's end that is no multiple of four,
// over drawing left in the image and with a transparent pixel that keeps a
// colour.
TEST(PixelStore, ClearRunsComeOutAsPixelByPixel) {
  const int w = 11;
  const int h = 5;
  const int stride = 13;
  std::vector<std::uint8_t> block(static_cast<std::size_t>(w * h * 4), 0);
  std::vector<std::uint32_t> image(static_cast<std::size_t>(stride * (h + 1)), 0);
  const auto px = [&](int x, int y) { return &block[static_cast<std::size_t>((y * w + x) * 4)]; };
  const auto at = [&](std::vector<std::uint32_t>& img, int x, int y) -> std::uint32_t& {
    return img[static_cast<std::size_t>((1 + y) * stride + 2 + x)];
  };
  // row 0: clear over clear; row 1: clear over drawing at x 2;
  at(image, 2, 1) = 0xff102030u;
  // row 2: a transparent pixel with a colour, over clear and over drawing;
  px(1, 2)[0] = 90;
  px(6, 2)[0] = 90;
  at(image, 6, 2) = 0xff102030u;
  // row 3: opaque in the middle of clear runs; row 4: opaque in the last column.
  px(5, 3)[0] = 255;
  px(5, 3)[3] = 255;
  px(10, 4)[2] = 200;
  px(10, 4)[3] = 128;
  std::vector<std::uint32_t> expected = image;
  ChangedBox want{w, h, 0, 0};
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const std::uint8_t* p = px(x, y);
      const std::uint32_t v = premultiplied(p[0], p[1], p[2], p[3]);
      if (at(expected, x, y) == v) continue;
      at(expected, x, y) = v;
      want = {std::min(want.x0, x), std::min(want.y0, y), std::max(want.x1, x + 1), y + 1};
    }
  }
  const ChangedBox got = store_pixels(block.data(), w, h, image.data(), stride, 2, 1, false);
  EXPECT_EQ(image, expected);
  EXPECT_EQ(got.x0, want.x0 + 2);
  EXPECT_EQ(got.y0, 1 + 1);
  EXPECT_EQ(got.x1, 10 + 1 + 2);
  EXPECT_EQ(got.y1, 4 + 1 + 1);
}

}  // namespace
}  // namespace glimmora::presenter
