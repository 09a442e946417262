// Where the overlay window takes the mouse. The X server sends a press to the
// window only inside the window's input shape, so the shape is the union of
// the page's clickable rectangles (the whole window while a hold is on) and
// every other press goes straight to the window underneath.
#pragma once

#include <array>
#include <vector>

namespace glimmora {

struct InputArea {
  bool whole = false;                        // the whole window takes the mouse
  std::vector<std::array<double, 4>> rects;  // x, y, w, h in page px from the window's corner
  double page_scale = 1.0;                   // physical px per page px
};

struct InputBox {
  int x = 0, y = 0, w = 0, h = 0;  // window units (physical px over the window's scale factor)
};

// The boxes of `area` in window units: each rectangle rounded outwards, the
// pixels under its edges included (a press on its edge lands), clipped to the
// window, empty ones dropped.
// A window of no size, or a scale that is not positive, takes nothing.
std::vector<InputBox> input_boxes(const InputArea& area, int window_scale, int width, int height);

}  // namespace glimmora
