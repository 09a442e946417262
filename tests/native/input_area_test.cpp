// The overlay's input shape from the page's rectangles: scaling, outward
// rounding, clipping to the window and the whole-window hold.
#include "shell/input_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmora {
namespace {

bool operator==(const InputBox& a, const InputBox& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The far edge's own pixel is included, so a box ends one past it. For the fractional case, x runs
// from 10.5 to 16 and becomes 10 up to 17, a width of 7; y runs from 20.25 to 24.75 and becomes 20
// up to 25, a height of 5. Page px are multiplied by the page scale and divided by the window
// scale, so 2 over 2 leaves them unchanged.
TEST(InputArea, RectanglesBecomeWindowBoxes) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* why;
    InputArea area;
    int window_scale;
    std::vector<InputBox> want;
  };
  const Case cases[] = {
      {"the pixels under the far edges are in", {false, {{100, 200, 50, 60}}, 1.0}, 1, {{100, 200, 51, 61}}},
      {"fractions round outwards", {false, {{10.5, 20.25, 5.5, 4.5}}, 1.0}, 1, {{10, 20, 7, 5}}},
      {"page px to window units", {false, {{10, 10, 20, 20}}, 2.0}, 1, {{20, 20, 41, 41}}},
      {"a scaled window keeps page px", {false, {{10, 10, 20, 20}}, 2.0}, 2, {{10, 10, 21, 21}}},
      {"clipped to the window", {false, {{-30, 1000, 100, 200}}, 1.0}, 1, {{0, 1000, 71, 80}}},
      {"wholly outside or broken: dropped", {false, {{2000, 0, 10, 10}, {0, 0, inf, 5}}, 1.0}, 1, {}},
      {"a hold takes the whole window", {true, {{1, 1, 1, 1}}, 1.0}, 1, {{0, 0, 1920, 1080}}},
      {"no rectangles: nothing", {false, {}, 1.0}, 1, {}},
      {"a scale of zero takes nothing", {true, {}, 0.0}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::vector<InputBox> got = input_boxes(c.area, c.window_scale, 1920, 1080);
    // Stops the test on a different count, so the loop below cannot index past the end of want.
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_TRUE(got[i] == c.want[i]) << got[i].x << "," << got[i].y << " " << got[i].w << "x" << got[i].h;
    }
  }
  // A window without width has no area to take, so even a hold gives no box.
  EXPECT_TRUE(input_boxes({true, {}, 1.0}, 1, 0, 1080).empty());
}

}  // namespace
}  // namespace glimmora
