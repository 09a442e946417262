// The window's X input shape: where presses land on the overlay. The window
// keeps the last area it was given and sets it again after every map, since
// the window manager frames the window when it is mapped and follows the
// client's input shape only as it changes.
#include "shell/input_area.h"
#include "shell/shell_requests.h"

namespace glimmora {

namespace {

constexpr const char* kAreaKey = "glimmora-input-area";

void apply(GtkWidget* widget, const InputArea& area) {
  GdkWindow* gdk = gtk_widget_get_window(widget);
  if (gdk == nullptr) return;
  const int s = gtk_widget_get_scale_factor(widget);
  cairo_region_t* region = cairo_region_create();
  for (const InputBox& b : input_boxes(area, s > 0 ? s : 1, gdk_window_get_width(gdk), gdk_window_get_height(gdk))) {
    const cairo_rectangle_int_t r{b.x, b.y, b.w, b.h};
    cairo_region_union_rectangle(region, &r);
  }
  gtk_widget_input_shape_combine_region(widget, region);
  cairo_region_destroy(region);
}

gboolean on_map_event(GtkWidget* widget, GdkEvent*, gpointer) {
  if (auto* area = static_cast<InputArea*>(g_object_get_data(G_OBJECT(widget), kAreaKey))) apply(widget, *area);
  return FALSE;
}

// A size change moves the clip: the same area is applied to the new size.
void on_size_allocate(GtkWidget* widget, GdkRectangle*, gpointer) { on_map_event(widget, nullptr, nullptr); }

}  // namespace

ShellError shell_set_input_area(const shell_detail::ShellWindow& window, InputArea area) {
  if (window.window == nullptr || window.view == nullptr) return "window " + window.label + " does not exist";
  GtkWidget* widget = GTK_WIDGET(window.window);
  if (gtk_widget_get_window(widget) == nullptr) return "window " + window.label + " is not realized";
  auto* kept = static_cast<InputArea*>(g_object_get_data(G_OBJECT(widget), kAreaKey));
  if (kept == nullptr) {
    kept = new InputArea;
    g_object_set_data_full(G_OBJECT(widget), kAreaKey, kept, [](gpointer p) { delete static_cast<InputArea*>(p); });
    g_signal_connect(widget, "map-event", G_CALLBACK(on_map_event), nullptr);
    g_signal_connect_after(widget, "size-allocate", G_CALLBACK(on_size_allocate), nullptr);
  }
  *kept = std::move(area);
  apply(widget, *kept);
  return std::nullopt;
}

ShellError shell_reapply_input_area(const shell_detail::ShellWindow& window) {
  if (window.window == nullptr) return "window " + window.label + " does not exist";
  GtkWidget* widget = GTK_WIDGET(window.window);
  if (auto* kept = static_cast<InputArea*>(g_object_get_data(G_OBJECT(widget), kAreaKey))) apply(widget, *kept);
  return std::nullopt;
}

ShellError shell_set_ignore_mouse(const shell_detail::ShellWindow& window, bool ignore) {
  InputArea area;
  area.whole = !ignore;
  return shell_set_input_area(window, std::move(area));
}

}  // namespace glimmora
