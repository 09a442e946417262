// Placing the islands over the overlay and keeping them just below it: the
// overlay's own panels stay above every island, and the islands stay above
// other programs' windows (both are in the window manager's keep-above layer).
#include "shell/shell_requests.h"

namespace glimmora {

namespace {

bool same_box(const std::optional<IslandBox>& a, const std::optional<IslandBox>& b) {
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h && a->scroll_x == b->scroll_x &&
         a->scroll_y == b->scroll_y;
}

void scroll_document(shell_detail::IslandWindow& island, int x, int y) {
  if (island.scroll_x == x && island.scroll_y == y) return;
  island.scroll_x = x;
  island.scroll_y = y;
  shell_detail::apply_island_scroll(island);
}

void restack_below(GtkWidget* island, GdkWindow* overlay) {
  GdkWindow* gdk = gtk_widget_get_window(island);
  if (gdk == nullptr || !gtk_widget_get_mapped(island)) return;
  // With a window manager GDK sends _NET_RESTACK_WINDOW, otherwise it
  // restacks the window itself.
  gdk_window_restack(gdk, overlay, FALSE);
}

}  // namespace

ShellError shell_place_island(const shell_detail::ShellWindow& overlay, const IslandPlacement& placement,
                              double page_scale) {
  if (placement.slot < 0 || placement.slot >= kIslandSlots) return "no such island";
  shell_detail::IslandWindow& island = shell_detail::state().islands[static_cast<std::size_t>(placement.slot)];
  if (island.shell.window == nullptr) return "no such island";
  GdkWindow* over = overlay.window ? gtk_widget_get_window(GTK_WIDGET(overlay.window)) : nullptr;
  if (over == nullptr) return "window " + overlay.label + " is not realized";

  const int s = gtk_widget_get_scale_factor(GTK_WIDGET(overlay.window));
  const std::optional<IslandBox> box =
      island_box(placement, page_scale, s > 0 ? s : 1, gdk_window_get_width(over), gdk_window_get_height(over));
  if (same_box(box, island.box)) return std::nullopt;  // most calls of a still island
  island.box = box;

  if (!box) {
    gtk_widget_hide(GTK_WIDGET(island.shell.window));
    return std::nullopt;
  }
  shell_detail::show_island(island, overlay);
  return std::nullopt;
}

namespace shell_detail {

void show_island(IslandWindow& island, const ShellWindow& overlay) {
  GdkWindow* over = overlay.window ? gtk_widget_get_window(GTK_WIDGET(overlay.window)) : nullptr;
  if (over == nullptr || !island.box || island.shell.window == nullptr) return;
  const IslandBox* box = &*island.box;
  GtkWidget* widget = GTK_WIDGET(island.shell.window);
  int ox = 0, oy = 0;
  gdk_window_get_origin(over, &ox, &oy);
  // The view's request gives the page its new viewport at once; the fixed
  // size keeps the window manager from offering to resize it.
  gtk_widget_set_size_request(GTK_WIDGET(island.shell.view), box->w, box->h);
  GdkGeometry fixed{};
  fixed.min_width = fixed.max_width = box->w;
  fixed.min_height = fixed.max_height = box->h;
  gtk_window_set_geometry_hints(island.shell.window, nullptr, &fixed,
                                static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
  gtk_window_resize(island.shell.window, box->w, box->h);
  gtk_window_move(island.shell.window, ox + box->x, oy + box->y);
  scroll_document(island, box->scroll_x, box->scroll_y);
  // Without a compositing manager the overlay is hidden, and so are the
  // islands; they show again when one starts (compositing.cpp).
  if (!gtk_widget_get_visible(widget) && gdk_screen_is_composited(gtk_widget_get_screen(widget))) {
    gtk_widget_show_all(widget);  // the map restacks it below the overlay
  }
}

}  // namespace shell_detail

void shell_restack_islands(const shell_detail::ShellWindow& overlay) {
  GdkWindow* over = overlay.window ? gtk_widget_get_window(GTK_WIDGET(overlay.window)) : nullptr;
  if (over == nullptr) return;
  for (shell_detail::IslandWindow& island : shell_detail::state().islands) {
    if (island.shell.window != nullptr) restack_below(GTK_WIDGET(island.shell.window), over);
  }
}

}  // namespace glimmora
