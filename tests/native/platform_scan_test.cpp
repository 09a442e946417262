// The platforms payload: which windows are kept, their order, and the
// arithmetic from points to overlay pixels.
#include "overlay/platform_scan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmora {
namespace {

ScreenWindow win(double x, double y, double w, double h, std::optional<double> pid = 100,
                 std::optional<double> layer = 0) {
  ScreenWindow s;
  s.layer = layer;
  s.owner_pid = pid;
  s.bounds = WindowBounds{x, y, w, h};
  return s;
}

TEST(PlatformScan, Filters) {
  const ScanGeometry g{1, 0, 0, 1920, 1080};
  ScreenWindow no_bounds = win(0, 0, 200, 200);
  no_bounds.bounds.reset();
  struct Case {
    const char* name;
    ScreenWindow window;
    bool kept;
  };
  const Case cases[] = {
      {"81 x 31", win(10, 20, 81, 31), true},
      {"80 wide", win(10, 20, 80, 200), false},
      {"30 high", win(10, 20, 200, 30), false},
      {"own process", win(10, 20, 300, 300, 4242), false},
      {"own process, fractional pid", win(10, 20, 300, 300, 4242.9), false},
      {"no owner pid", win(10, 20, 300, 300, std::nullopt), true},
      {"not layer 0", win(10, 20, 300, 300, 100, 1), false},
      {"layer 0.7 truncates to 0", win(10, 20, 300, 300, 100, 0.7), true},
      {"no layer", win(10, 20, 300, 300, 100, std::nullopt), false},
      {"no bounds", no_bounds, false},
      {"the overlay frame, another process", win(0, 0, 1920, 1080), false},
      {"almost the frame", win(0, 0, 1920, 1079), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = platforms_payload(std::vector<ScreenWindow>{c.window}, 4242, g);
    EXPECT_EQ(out != "[]", c.kept) << out;
  }
}

TEST(PlatformScan, OrderAndArithmetic) {
  // Front to back as listed; scale 2 truncates the right edge before the width.
  EXPECT_EQ(platforms_payload(std::vector<ScreenWindow>{win(100, 50, 300.7, 200), win(-10, 5.25, 100, 100)}, 1,
                              {2, 0, 0, 3840, 2160}),
            "[[100,50,300.5],[-10,5,100]]");
  // An overlay origin to the left of the primary display.
  EXPECT_EQ(platforms_payload(std::vector<ScreenWindow>{win(0, 0, 500, 400)}, 1, {1, -1280, -200, 3200, 1280}),
            "[[1280,200,500]]");
  EXPECT_EQ(platforms_payload(std::nullopt, 1, {1, 0, 0, 100, 100}), "[]");
  EXPECT_EQ(platforms_payload(std::vector<ScreenWindow>{}, 1, {1, 0, 0, 100, 100}), "[]");
  // Huge bounds saturate instead of overflowing.
  EXPECT_EQ(platforms_payload(std::vector<ScreenWindow>{win(0, 0, 1e300, 100)}, 1, {1, 0, 0, 100, 100}),
            "[[0,0,2147483647]]");
}

}  // namespace
}  // namespace glimmora
