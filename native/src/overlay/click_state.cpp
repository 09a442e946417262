// The click records and the two commands that write them.
#include "overlay/click_state.h"

#include "base/command_bodies.h"
#include "platform/overlay_window_posts.h"

#include <atomic>
#include <cmath>
#include <mutex>

namespace glimmora {

namespace {

struct RectList {
  std::mutex lock;
  std::vector<ClickRect> rects;
};

RectList& rect_list() {
  static RectList* list = new RectList;  // never destroyed: worker threads read it to the end
  return *list;
}

std::atomic<bool> g_dragging{false};
std::atomic<double> g_page_scale{1.0};

// The window takes presses where the page has something to press, and
// everywhere while a hold is on. Posted from one command worker (set_clickable
// and set_dragging share the shell's window lane, where no file work holds
// them up), so the main thread applies the areas in the order the commands
// came.
void post_input_area() {
  InputArea area;
  area.whole = dragging_flag();
  area.page_scale = stored_page_scale();
  if (!area.whole) {
    RectList& list = rect_list();
    std::lock_guard<std::mutex> guard(list.lock);
    area.rects.assign(list.rects.begin(), list.rects.end());
  }
  (void)post_overlay_input_area(std::move(area));
}

// The argument error form of the command table, for the `rects` key.
std::string rects_error(const std::string& detail) {
  return "invalid args `rects` for command `set_clickable`: " + detail;
}

}  // namespace

void store_clickable_rects(std::vector<ClickRect> rects) {
  RectList& list = rect_list();
  std::lock_guard<std::mutex> guard(list.lock);
  list.rects.swap(rects);
}

bool clickable_hit(double x, double y) {
  if (std::isnan(x) || std::isnan(y)) return false;
  RectList& list = rect_list();
  std::lock_guard<std::mutex> guard(list.lock);
  for (const ClickRect& r : list.rects) {
    if (x >= r[0] && x <= r[0] + r[2] && y >= r[1] && y <= r[1] + r[3]) return true;
  }
  return false;
}

std::size_t clickable_count() {
  RectList& list = rect_list();
  std::lock_guard<std::mutex> guard(list.lock);
  return list.rects.size();
}

void store_dragging(bool on) { g_dragging.store(on, std::memory_order_relaxed); }
void store_page_scale(double scale) { g_page_scale.store(scale, std::memory_order_relaxed); }
double stored_page_scale() { return g_page_scale.load(std::memory_order_relaxed); }
bool dragging_flag() { return g_dragging.load(std::memory_order_relaxed); }

ParsedRects parse_clickable_rects(const Json& value) {
  ParsedRects out;
  if (!value.is_array()) {
    out.error = rects_error("invalid type: " + describe_json_value(value) + ", expected a sequence");
    return out;
  }
  std::vector<ClickRect> rects;
  rects.reserve(value.size());
  for (const Json& element : value) {
    if (!element.is_array()) {
      out.error = rects_error("invalid type: " + describe_json_value(element) + ", expected an array of length 4");
      return out;
    }
    if (element.size() != 4) {
      out.error = rects_error("invalid length " + std::to_string(element.size()) + ", expected an array of length 4");
      return out;
    }
    ClickRect r{};
    for (std::size_t i = 0; i < 4; ++i) {
      const Json& v = element[i];
      if (!v.is_number()) {
        out.error = rects_error("invalid type: " + describe_json_value(v) + ", expected f64");
        return out;
      }
      r[i] = v.get<double>();
    }
    rects.push_back(r);
  }
  out.rects = std::move(rects);
  return out;
}

void cmd_set_clickable(const CommandRequest& request, const Json& rects) {
  ParsedRects parsed = parse_clickable_rects(rects);
  if (!parsed.error.empty()) {
    reply_error(request, parsed.error);
    return;
  }
  filter_clickable_rects(parsed.rects);
  store_clickable_rects(std::move(parsed.rects));
  post_input_area();
  reply_null(request);
}

void cmd_set_dragging(const CommandRequest& request, bool on) {
  store_dragging(on);
  post_input_area();
  reply_null(request);
}

}  // namespace glimmora
