// The overlay's coordinate system: the union of all display frames, the one
// scale used for every conversion, each display's work area in page
// coordinates (logical px from the union's top-left corner) and the strip
// kept free for an auto-hiding dock. Pure functions over the values the
// shell and the dock preferences report.
#pragma once

#include "app/monitor_list.h"
#include "platform/dock_preferences.h"
#include "shell/display_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmora {

struct OverlayGeometry {
  std::int32_t origin_x = 0;
  std::int32_t origin_y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  double scale = 1.0;
};

struct DockBand {
  std::string edge;        // lower-cased orientation; empty when there is no band
  double thickness = 0.0;  // logical px
};

// The band from the three dock preferences: autohide must be the boolean
// true; the edge defaults to "bottom"; the tile size defaults to 48 and is
// clamped to 24..128 before 14 is added.
DockBand dock_band(const DockPreference& autohide, const DockPreference& orientation, const DockPreference& tilesize);

// Reads the three preferences through read_dock_preference. Any thread.
DockBand read_dock_band();

// The union of the display frames, with signed 32-bit arithmetic that wraps
// (defined behaviour: the sums are made in unsigned arithmetic).
OverlayGeometry union_of_frames(const std::vector<DisplayInfo>& displays, double scale);

// Each display's work area in page coordinates with the band removed, every
// width and height at least 50.
std::vector<MonitorRect> work_area_rects(const std::vector<DisplayInfo>& displays, const OverlayGeometry& geometry,
                                         const DockBand& band);

struct GeometryResult {
  OverlayGeometry geometry;
  std::optional<std::vector<MonitorRect>> rects;  // nullopt: the list was unreadable or empty
};

// The whole computation. `current` is the display that holds the window (no
// display: 1920 x 1080 at (0, 0), scale 1); `displays` is the list of all
// displays (nullopt when it could not be read). The band is read only when
// the list is usable.
GeometryResult compute_overlay_geometry(const std::optional<DisplayInfo>& current,
                                        const std::optional<std::vector<DisplayInfo>>& displays,
                                        DockBand (*band_reader)() = read_dock_band);

}  // namespace glimmora
