// One scan of the platforms thread, apart from the platform: the windows the
// pets can stand on, front to back, as the `platforms` payload.
#pragma once

#include "platform/desktop_source.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmora {

struct ScanGeometry {
  double scale = 1.0;
  std::int32_t origin_x = 0, origin_y = 0, width = 0, height = 0;  // the overlay frame, physical px
};

// The JSON array of [x, y, w] in logical px from the overlay origin; "[]"
// when the list could not be had.
std::string platforms_payload(const std::optional<std::vector<ScreenWindow>>& windows, std::uint32_t own_pid,
                              const ScanGeometry& geometry);

}  // namespace glimmora
