// The displays as GDK reports them, converted to physical px.
#include "shell/shell_requests.h"

namespace glimmora {

namespace {

// Logical px times the display's scale; the result wraps into 32 bits like
// every other coordinate of the overlay.
PixelRect physical(const GdkRectangle& r, int scale) {
  // Widened to 64 bits before multiplying, so the product cannot overflow int. An x of -1920 at
  // scale 2 becomes -3840, which survives the trip through the unsigned cast.
  const auto s = static_cast<std::int64_t>(scale);
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(r.x * s)),
          static_cast<std::int32_t>(static_cast<std::uint32_t>(r.y * s)),
          static_cast<std::uint32_t>(r.width * s), static_cast<std::uint32_t>(r.height * s)};
}

DisplayInfo describe(GdkMonitor* monitor) {
  GdkRectangle frame{};
  GdkRectangle work{};
  gdk_monitor_get_geometry(monitor, &frame);
  gdk_monitor_get_workarea(monitor, &work);
  const int scale = gdk_monitor_get_scale_factor(monitor);
  return {physical(frame, scale), physical(work, scale), static_cast<double>(scale)};
}

}  // namespace

// An unrealized window is an error; a realized one for which GDK names no monitor is a success
// without a display.
ShellResult<std::optional<DisplayInfo>> shell_current_display(const shell_detail::ShellWindow& window) {
  GdkWindow* gdk_window = window.window ? gtk_widget_get_window(GTK_WIDGET(window.window)) : nullptr;
  if (gdk_window == nullptr) return {std::nullopt, "window " + window.label + " is not realized"};
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(gdk_window), gdk_window);
  // The empty optional is typed to be the value itself, unlike the bare nullopt that goes with the
  // error text above.
  if (monitor == nullptr) return {std::optional<DisplayInfo>(), {}};
  return {std::optional<DisplayInfo>(describe(monitor)), {}};
}

ShellResult<std::vector<DisplayInfo>> shell_list_displays() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return {std::nullopt, "no display is open"};
  std::vector<DisplayInfo> out;
  const int n = gdk_display_get_n_monitors(display);
  for (int i = 0; i < n; ++i) {
    // An index that yields no monitor is passed over, so the list can be shorter than n, and an
    // empty list still counts as success.
    if (GdkMonitor* monitor = gdk_display_get_monitor(display, i)) out.push_back(describe(monitor));
  }
  return {std::move(out), {}};
}

}  // namespace glimmora
