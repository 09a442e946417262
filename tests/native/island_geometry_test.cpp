// An island's page rectangle to its box in the overlay window: scaling,
// outward rounding, clipping, and the cases that hide it.
#include "shell/island_geometry.h"

#include <gtest/gtest.h>

namespace glimmora {
namespace {

// Unlike an input box, an island gets no extra far pixel: 10.5 to 16 becomes 10 up to 16, a width
// of 6. What is clipped at the left or top becomes scroll, so the content keeps its place: for y
// from -10.5 to 29.5, the outer box is -11 to 30, which shows 30 rows scrolled by 11. For the huge
// rectangle the expected scroll stops at 1 << 30, which fits an int.
TEST(IslandGeometry, PageRectanglesBecomeOverlayBoxes) {
  struct Case {
    const char* why;
    IslandPlacement placement;
    double page_scale;
    int window_scale;
    std::optional<IslandBox> want;  // nullopt: hidden
  };
  const Case cases[] = {
      {"whole page px stay as they are", {0, 100, 200, 50, 60}, 1.0, 1, IslandBox{100, 200, 50, 60}},
      {"fractions round outwards", {0, 10.5, 20.25, 5.5, 4.5}, 1.0, 1, IslandBox{10, 20, 6, 5}},
      {"scale 2: physical px", {0, 10, 10, 20, 20}, 2.0, 1, IslandBox{20, 20, 40, 40}},
      {"a scaled window keeps page px", {0, 10, 10, 20, 20}, 2.0, 2, IslandBox{10, 10, 20, 20}},
      {"no width hides", {0, 10, 10, 0, 20}, 1.0, 1, std::nullopt},
      {"a negative height hides", {0, 10, 10, 20, -5}, 1.0, 1, std::nullopt},
      {"partly outside: clipped, scrolled past the left part", {0, -30, 1000, 100, 200}, 1.0, 1,
       IslandBox{0, 1000, 70, 80, 30, 0}},
      {"clipped at the top and right", {0, 1900, -10.5, 60, 40}, 1.0, 1, IslandBox{1900, 0, 20, 30, 0, 11}},
      {"wholly outside hides", {0, 2000, 0, 10, 10}, 1.0, 1, std::nullopt},
      {"touching the corner from outside hides", {0, -50, -50, 50, 50}, 1.0, 1, std::nullopt},
      {"huge: clipped, no overflow", {0, -1e300, -1e300, 2e300, 2e300}, 1.0, 1, IslandBox{0, 0, 1920, 1080, 1 << 30, 1 << 30}},
      {"a scale of zero hides", {0, 10, 10, 20, 20}, 0.0, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::optional<IslandBox> got = island_box(c.placement, c.page_scale, c.window_scale, 1920, 1080);
    ASSERT_EQ(got.has_value(), c.want.has_value());
    // Both sides are empty here, because the check above has already matched them, so there are no
    // fields to compare.
    if (!got) continue;
    EXPECT_EQ(got->x, c.want->x);
    EXPECT_EQ(got->y, c.want->y);
    EXPECT_EQ(got->w, c.want->w);
    EXPECT_EQ(got->h, c.want->h);
    // Rows that name no scroll compare with the value IslandBox gives an omitted field, so an
    // island that is not clipped at the left or top must report the same.
    EXPECT_EQ(got->scroll_x, c.want->scroll_x);
    EXPECT_EQ(got->scroll_y, c.want->scroll_y);
  }
}

}  // namespace
}  // namespace glimmora
