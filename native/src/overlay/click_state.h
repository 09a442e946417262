// The page's clickable rectangles and its dragging flag: written by the
// set_clickable and set_dragging commands, which also set the window's input
// shape from them; read by the tracker every wake. Any thread.
#pragma once

#include "base/json.h"
#include "overlay/clickable_rects.h"

#include <cstddef>
#include <string>
#include <vector>

namespace glimmora {

// Replaces the whole list (the caller has filtered it).
void store_clickable_rects(std::vector<ClickRect> rects);
// Whether (x, y) lies in some rectangle, edges included; NaN is inside nothing.
bool clickable_hit(double x, double y);
std::size_t clickable_count();

void store_dragging(bool on);
bool dragging_flag();
// Physical px per page px, for the window's input shape (set at start).
void store_page_scale(double scale);
double stored_page_scale();

// Reads the `rects` argument of set_clickable: an array of arrays of exactly
// four numbers. On a mismatch, `error` is the argument error text and
// `rects` is empty.
struct ParsedRects {
  std::vector<ClickRect> rects;
  std::string error;
};
ParsedRects parse_clickable_rects(const Json& value);

}  // namespace glimmora
