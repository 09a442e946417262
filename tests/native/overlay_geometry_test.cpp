/*
 * Checks how display frames become one overlay rectangle plus a list of usable areas, and how dock
 * preferences cut a band from those areas. The overlay geometry stays in the displays' own pixels,
 * while the areas are divided by the current display's scale and measured from the overlay's
 * origin. The dock band is passed in as a function, so the tests can supply none or count the
 * reads. The monitor list is shared state, which the test that uses it empties before and after.
 */
#include "app/overlay_geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace glimmora {
namespace {

// Frame and work area are equal here; a case that needs a panel changes work_area afterwards.
DisplayInfo display(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h, double scale = 1.0) {
  return {{x, y, w, h}, {x, y, w, h}, scale};
}

DockBand no_band() { return {}; }
// Global because counting_band captures nothing; a test resets it before counting.
int g_band_reads = 0;
DockBand counting_band() {
  ++g_band_reads;
  return {};
}

void expect_geometry(const OverlayGeometry& g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                     double scale, const std::string& why) {
  EXPECT_EQ(g.origin_x, x) << why;
  EXPECT_EQ(g.origin_y, y) << why;
  EXPECT_EQ(g.width, w) << why;
  EXPECT_EQ(g.height, h) << why;
  EXPECT_EQ(g.scale, scale) << why;
}

TEST(OverlayGeometry, DisplayLayouts) {
  DisplayInfo with_panel = display(0, 0, 1920, 1080);
  // A panel 28 px high at the top leaves 1080 - 28 = 1052.
  with_panel.work_area = {0, 28, 1920, 1052};
  struct Case {
    std::string why;
    DisplayInfo current;
    std::vector<DisplayInfo> displays;
    OverlayGeometry expected;
    std::vector<MonitorRect> rects;
  };
  // In the negative-origin case x runs from -200 to 1920, a width of 2120, and y from -1080 to
  // 1080, a height of 2160; subtracting the origin moves the main display to 200, 1080. In the
  // mixed case the second display is also divided by 2, despite its own scale of 1: 3840 becomes
  // 1920, and 1920 by 1080 becomes 960 by 540.
  const std::vector<Case> cases = {
      {"one display: the work area, not the frame", with_panel, {with_panel}, {0, 0, 1920, 1080, 1.0},
       {{0, 28, 1920, 1052}}},
      {"side by side at scale 2: the second starts at 1280 logical px", display(0, 0, 2560, 1440, 2.0),
       {display(0, 0, 2560, 1440, 2.0), display(2560, 0, 2560, 1440, 2.0)}, {0, 0, 5120, 1440, 2.0},
       {{0, 0, 1280, 720}, {1280, 0, 1280, 720}}},
      {"one above and left of the main one: negative origin, everything shifted", display(0, 0, 1920, 1080),
       {display(0, 0, 1920, 1080), display(-200, -1080, 1600, 1080)}, {-200, -1080, 2120, 2160, 1.0},
       {{200, 1080, 1920, 1080}, {0, 0, 1600, 1080}}},
      {"mixed scales: the window's display scale converts every display", display(0, 0, 3840, 2160, 2.0),
       {display(0, 0, 3840, 2160, 2.0), display(3840, 0, 1920, 1080, 1.0)}, {0, 0, 5760, 2160, 2.0},
       {{0, 0, 1920, 1080}, {1920, 0, 960, 540}}},
      {"a frame past the 32-bit edge wraps instead of overflowing", display(INT_MAX - 9, 0, 100, 100),
       {display(INT_MAX - 9, 0, 100, 100)}, {INT_MAX - 9, 0, 100, 100, 1.0}, {{0, 0, 100, 100}}},
  };
  for (const Case& c : cases) {
    GeometryResult r = compute_overlay_geometry(c.current, c.displays, no_band);
    expect_geometry(r.geometry, c.expected.origin_x, c.expected.origin_y, c.expected.width, c.expected.height,
                    c.expected.scale, c.why);
    ASSERT_TRUE(r.rects.has_value()) << c.why;
    EXPECT_EQ(*r.rects, c.rects) << c.why;
  }
}

TEST(OverlayGeometry, UnusableDisplayListFallsBackToTheCurrentDisplay) {
  g_band_reads = 0;
  const DisplayInfo current = display(100, -50, 1280, 1024, 2.0);
  // An absent list and an empty one must behave alike.
  for (const auto& list : {std::optional<std::vector<DisplayInfo>>{}, std::optional(std::vector<DisplayInfo>{})}) {
    GeometryResult r = compute_overlay_geometry(current, list, counting_band);
    expect_geometry(r.geometry, 100, -50, 1280, 1024, 2.0, "the current display's frame");
    EXPECT_FALSE(r.rects.has_value()) << "the monitor list keeps its content";
  }
  EXPECT_EQ(g_band_reads, 0) << "the dock preferences are not read";

  GeometryResult none = compute_overlay_geometry(std::nullopt, std::nullopt, counting_band);
  expect_geometry(none.geometry, 0, 0, 1920, 1080, 1.0, "no current display and no list");
  EXPECT_FALSE(none.rects.has_value());

  // A size beyond the signed range converts modulo 2^32.
  GeometryResult huge = compute_overlay_geometry(display(0, 0, 0xFFFFFFFFu, 10), std::nullopt, no_band);
  // 0xFFFFFFFF is 2^32 - 1, which becomes -1 as a signed 32-bit value.
  EXPECT_EQ(huge.geometry.width, -1);
}

TEST(OverlayGeometry, UnreadableListGivesAnEmptyMonitorAnswer) {
  set_monitor_rects({});
  GeometryResult r = compute_overlay_geometry(std::nullopt, std::nullopt, no_band);
  // A missing list means "leave the stored one unchanged", so the empty list set above is what
  // gets printed.
  if (r.rects) set_monitor_rects(*r.rects);
  EXPECT_EQ(monitor_rects_json(copy_monitor_rects()), "[]");
  set_monitor_rects({{0.5, 1280, 1e-3, 50}});
  EXPECT_EQ(monitor_rects_json(copy_monitor_rects()), "[[0.5,1280,0.001,50]]");
  set_monitor_rects({});
}

TEST(DockBand, PreferenceValues) {
  const DockPreference unset;
  struct Case {
    std::string why;
    DockPreference autohide, orientation, tilesize;
    std::string edge;
    double thickness;
  };
  // The expected thickness is the tile size plus 14: 48 gives 62 and 64 gives 78. Out-of-range
  // sizes are clamped first, so 10 counts as 24 and gives 38, and 500 counts as 128 and gives 142.
  // Autohide has to be a real boolean true, or there is no band: an empty edge and thickness 0.
  const std::vector<Case> cases = {
      {"autohide unset", unset, std::string("left"), 64.0, "", 0},
      {"autohide false", false, std::string("left"), 64.0, "", 0},
      {"autohide stored as the number 1", 1.0, std::string("left"), 64.0, "", 0},
      {"autohide stored as text", std::string("true"), unset, unset, "", 0},
      {"defaults: bottom, tile 48", true, unset, unset, "bottom", 62},
      {"orientation not a text", true, 3.0, unset, "bottom", 62},
      {"orientation lower-cased", true, std::string("Left"), 64.0, "left", 78},
      {"unknown orientation is kept", true, std::string("Top"), unset, "top", 62},
      {"tile size below the range", true, unset, 10.0, "bottom", 38},
      {"tile size above the range", true, unset, 500.0, "bottom", 142},
      {"tile size as text", true, unset, std::string("64"), "bottom", 62},
  };
  for (const Case& c : cases) {
    DockBand band = dock_band(c.autohide, c.orientation, c.tilesize);
    EXPECT_EQ(band.edge, c.edge) << c.why;
    EXPECT_EQ(band.thickness, c.thickness) << c.why;
  }
}

TEST(DockBand, RemovedFromEveryDisplay) {
  const std::vector<DisplayInfo> displays = {display(0, 0, 1920, 1080), display(1920, 0, 60, 80)};
  const OverlayGeometry g = union_of_frames(displays, 1.0);
  struct Case {
    std::string edge;
    std::vector<MonitorRect> rects;
  };
  // With a band of 78, "left" moves x and narrows the width, 1920 - 78 = 1842, while "right" only
  // narrows. The second display would be left with 60 - 78 = -18, hence the minimum, yet its x
  // still moves to 1998. For "bottom" its height would be 80 - 78 = 2, so the minimum applies
  // again. "top" removes nothing.
  const std::vector<Case> cases = {
      // The narrow second display keeps the minimum of 50.
      {"left", {{78, 0, 1842, 1080}, {1998, 0, 50, 80}}},
      {"right", {{0, 0, 1842, 1080}, {1920, 0, 50, 80}}},
      {"bottom", {{0, 0, 1920, 1002}, {1920, 0, 60, 50}}},
      {"top", {{0, 0, 1920, 1080}, {1920, 0, 60, 80}}},
  };
  for (const Case& c : cases) EXPECT_EQ(work_area_rects(displays, g, {c.edge, 78}), c.rects) << c.edge;
  EXPECT_EQ(read_dock_band().thickness, 0.0) << "no dock preferences on this system";
}

}  // namespace
}  // namespace glimmora
