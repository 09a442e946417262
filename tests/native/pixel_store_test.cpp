// Storing the page's pixels into an island's image: premultiplied the way
// an ARGB window shows them, and only the box that changed is put.
#include "pixel_store.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace glimmora::presenter
