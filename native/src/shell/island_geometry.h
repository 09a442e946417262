// Where an island window goes: the page's rectangle for one slot, in page px
// of the overlay, turned into a box of the overlay window.
#pragma once

#include <optional>

namespace glimmora {

// Islands are numbered 0..kIslandSlots-1 (the page's `n` and `slot`).
inline constexpr int kIslandSlots = 8;

struct IslandPlacement {
  int slot = 0;
  double x = 0, y = 0, w = 0, h = 0;  // page px from the overlay's corner
};

struct IslandBox {
  int x = 0, y = 0, w = 0, h = 0;  // window units of the overlay (physical px over its scale factor)
  // How far into the page's rectangle the box starts: the part clipped away
  // on the left and at the top, which the island's document scrolls past so
  // that its pixels stay where the page put them.
  int scroll_x = 0, scroll_y = 0;
};

// The island's box in the overlay window: scaled by `page_scale` (physical px
// per page px) over `window_scale`, rounded outwards to whole units, clipped
// to the overlay's width x height, with the part clipped away on the left
// and at the top as the scroll. Nullopt when the island is to be hidden:
// no size, a rectangle wholly outside the overlay, or a scale that is not
// positive.
std::optional<IslandBox> island_box(const IslandPlacement& placement, double page_scale, int window_scale,
                                    int overlay_width, int overlay_height);

}  // namespace glimmora
