// Overlay geometry, work-area rectangles and the dock band.
#include "app/overlay_geometry.h"

#include <algorithm>

namespace glimmora {

namespace {

// Signed 32-bit sums and differences that wrap instead of overflowing:
// computed on unsigned values, converted back modulo 2^32.
std::int32_t wrap_add(std::int32_t a, std::uint32_t b) {
  // With a = -1920 and b = 1920 the unsigned sum is 4294965376 + 1920 = 2^32, which wraps to 0,
  // the right edge of a display left of the origin.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + b);
}
std::int32_t wrap_sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::string ascii_lower(std::string text) {
  for (char& c : text) {
    // Only A to Z change, whatever the locale, so "Left" matches the lower-case edge names in
    // work_area_rects.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

DockBand dock_band(const DockPreference& autohide, const DockPreference& orientation, const DockPreference& tilesize) {
  const bool* hides = std::get_if<bool>(&autohide);
  // The empty edge returned here matches no case in work_area_rects, so nothing is cut off.
  if (hides == nullptr || !*hides) return {};
  DockBand band;
  const std::string* text = std::get_if<std::string>(&orientation);
  band.edge = text != nullptr ? ascii_lower(*text) : "bottom";
  const double* size = std::get_if<double>(&tilesize);
  double tile = size != nullptr ? *size : 48.0;
  // A tile size of 16 is raised to 24 and gives a band of 38; 200 is lowered to 128 and gives 142;
  // a missing size gives 48 + 14 = 62.
  if (tile < 24.0) tile = 24.0;
  if (tile > 128.0) tile = 128.0;
  band.thickness = tile + 14.0;
  return band;
}

DockBand read_dock_band() {
  return dock_band(read_dock_preference("autohide"), read_dock_preference("orientation"),
                   read_dock_preference("tilesize"));
}

OverlayGeometry union_of_frames(const std::vector<DisplayInfo>& displays, double scale) {
  OverlayGeometry g;
  g.scale = scale;
  if (displays.empty()) return g;
  // Starting from the first display instead of zero keeps (0, 0) out of the union when no display
  // covers it. Frames of 1920 x 1080 at (-1920, 0) and 2560 x 1440 at (0, 0) give origin (-1920,
  // 0) and size 4480 x 1440.
  std::int32_t left = displays.front().frame.x;
  std::int32_t top = displays.front().frame.y;
  std::int32_t right = wrap_add(displays.front().frame.x, displays.front().frame.width);
  std::int32_t bottom = wrap_add(displays.front().frame.y, displays.front().frame.height);
  for (const DisplayInfo& d : displays) {
    left = std::min(left, d.frame.x);
    top = std::min(top, d.frame.y);
    right = std::max(right, wrap_add(d.frame.x, d.frame.width));
    bottom = std::max(bottom, wrap_add(d.frame.y, d.frame.height));
  }
  g.origin_x = left;
  g.origin_y = top;
  g.width = wrap_sub(right, left);
  g.height = wrap_sub(bottom, top);
  return g;
}

std::vector<MonitorRect> work_area_rects(const std::vector<DisplayInfo>& displays, const OverlayGeometry& geometry,
                                         const DockBand& band) {
  // Used as a divisor for every rectangle, so it must not be zero.
  const double s = geometry.scale;
  std::vector<MonitorRect> rects;
  rects.reserve(displays.size());
  for (const DisplayInfo& d : displays) {
    // The origin is subtracted before scaling: a work area at x = 0 with origin -1920 and scale 2
    // lands at 960. The band is already in logical px and so comes off after the division.
    double x = static_cast<double>(wrap_sub(d.work_area.x, geometry.origin_x)) / s;
    double y = static_cast<double>(wrap_sub(d.work_area.y, geometry.origin_y)) / s;
    double w = static_cast<double>(d.work_area.width) / s;
    double h = static_cast<double>(d.work_area.height) / s;
    if (band.edge == "bottom") {
      h -= band.thickness;
    } else if (band.edge == "right") {
      w -= band.thickness;
    } else if (band.edge == "left") {
      // A left band moves the start as well as shrinking the width, so the right edge stays where
      // it was.
      x += band.thickness;
      w -= band.thickness;
    }
    // Applied after the band is removed: a width of 100 less a band of 62 is 38, raised to 50, so
    // the rectangle may then reach into the band.
    if (w < 50.0) w = 50.0;
    if (h < 50.0) h = 50.0;
    rects.push_back({x, y, w, h});
  }
  return rects;
}

GeometryResult compute_overlay_geometry(const std::optional<DisplayInfo>& current,
                                        const std::optional<std::vector<DisplayInfo>>& displays,
                                        DockBand (*band_reader)()) {
  const PixelRect frame = current ? current->frame : PixelRect{0, 0, 1920, 1080};
  const double scale = current ? current->scale : 1.0;

  GeometryResult result;
  // rects stays unset on this path, so setup_app leaves the stored monitor list as it is.
  if (!displays || displays->empty()) {
    result.geometry = {frame.x, frame.y, static_cast<std::int32_t>(frame.width),
                       static_cast<std::int32_t>(frame.height), scale};
    return result;
  }
  // The union comes first because the rectangles are measured from its origin. The current
  // display's scale is applied to all displays, even where theirs differ.
  result.geometry = union_of_frames(*displays, scale);
  result.rects = work_area_rects(*displays, result.geometry, band_reader());
  return result;
}

}  // namespace glimmora
