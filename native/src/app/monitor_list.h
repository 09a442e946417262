// MonitorRectList: each display's work area in page coordinates, written once
// by setup and read by get_monitors.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace glimmora {

using MonitorRect = std::array<double, 4>;  // x, y, w, h in logical px from the overlay origin

void set_monitor_rects(std::vector<MonitorRect> rects);
std::vector<MonitorRect> copy_monitor_rects();

// JSON array of [x, y, w, h] arrays in list order; "[]" when empty.
std::string monitor_rects_json(const std::vector<MonitorRect>& rects);

}  // namespace glimmora
