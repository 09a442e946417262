/*
 * Runs the rectangle filter directly on lists in memory, without a command or stored state: first
 * which values a rectangle may hold, then how many rectangles remain.
 */
#include "overlay/clickable_rects.h"

#include <gtest/gtest.h>

#include <limits>

namespace glimmora {
namespace {

TEST(ClickableRects, ValueRules) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    ClickRect rect;
    bool kept;
    const char* why;
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, true, "small"},
      {{1000000, -1000000, 1000000, 1000000}, true, "every value at the limit"},
      {{1000000.5, 0, 1, 1}, false, "x beyond the limit"},
      {{0, -1000000.5, 1, 1}, false, "y beyond the limit"},
      {{0, 0, 0, 1}, false, "no width"},
      {{0, 0, 1, -1}, false, "negative height"},
      {{nan, 0, 1, 1}, false, "not a number"},
      {{0, 0, inf, 1}, false, "infinite"},
  };
  for (const Case& c : cases) {
    // Each rectangle is filtered in a list of its own, so the size afterwards is the verdict.
    std::vector<ClickRect> list{c.rect};
    filter_clickable_rects(list);
    EXPECT_EQ(list.size(), c.kept ? 1u : 0u) << c.why;
  }
}

TEST(ClickableRects, CapCountsKeptRectangles) {
  // Of 101 rectangles the first is invalid. A cap that counted inputs would end at x = 62 with 63
  // kept.
  std::vector<ClickRect> list{{0, 0, 0, 1}};  // dropped first element
  for (int i = 0; i < 100; ++i) list.push_back({double(i), 0, 1, 1});
  filter_clickable_rects(list);
  ASSERT_EQ(list.size(), 64u);
  EXPECT_EQ(list.front()[0], 0);
  EXPECT_EQ(list.back()[0], 63) << "the first 64 valid rectangles, in order";
}

}  // namespace
}  // namespace glimmora
