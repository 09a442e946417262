// One display as the shell reports it: its frame and work area in physical
// px and its scale.
#pragma once

#include <cstdint>

namespace glimmora {

struct PixelRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct DisplayInfo {
  PixelRect frame;
  PixelRect work_area;
  double scale = 1.0;
};

}  // namespace glimmora
