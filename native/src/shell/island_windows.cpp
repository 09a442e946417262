// Island windows: the small windows the page opens with window.open to show
// parts of its drawing, so that a frame damages a few small windows instead
// of the whole overlay. Each holds a view related to the overlay's (the same
// web process and script world: the opener draws into the island's canvas).
// An island only shows pixels: it takes no input and never the keyboard.
#include "shell/shell_requests.h"

#include <cstdio>

namespace glimmora::shell_detail {

namespace {

// The e2e helpers tell the overlay ("Glimmora") from its islands by title.
constexpr const char* kIslandTitle = "Glimmora island";

// window.close() from the page.
void on_close(WebKitWebView* view, gpointer) {
  if (GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view)); GTK_IS_WINDOW(window)) {
    gtk_widget_destroy(window);
  }
}

// However the window goes, its slot is free again.
void on_destroy(GtkWidget* window, gpointer data) {
  IslandWindow& island = state().islands[GPOINTER_TO_INT(data)];
  if (GTK_WIDGET(island.shell.window) == window) island = IslandWindow{};
}

// The islands belong to the page, which closes them; the window manager's
// close button (islands have none) must not take one away under it.
gboolean on_delete(GtkWidget*, GdkEvent*, gpointer) { return TRUE; }

// A window manager puts a window it maps on top of its layer, over the
// overlay and its panels: the island goes back below the overlay.
gboolean on_map_event(GtkWidget*, GdkEvent*, gpointer) {
  shell_restack_islands(state().main);
  return FALSE;
}

// A document that comes in after the island was placed gets its shift too.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  const IslandWindow& island = state().islands[GPOINTER_TO_INT(data)];
  if (event == WEBKIT_LOAD_FINISHED && (island.scroll_x != 0 || island.scroll_y != 0)) apply_island_scroll(island);
}

// Where the view has not drawn yet (a window that just grew), the window
// shows nothing instead of the black of a fresh buffer.
gboolean on_draw(GtkWidget*, cairo_t* cr, gpointer) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  return FALSE;  // the view draws over it
}

}  // namespace

void apply_island_scroll(const IslandWindow& island) {
  // The canvas moves, not the document: the body clips what overflows it.
  char script[112];
  std::snprintf(script, sizeof script, "{const c=document.getElementById('c');if(c)c.style.translate='%dpx %dpx'}",
                -island.scroll_x, -island.scroll_y);
  webkit_web_view_evaluate_javascript(island.shell.view, script, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

WebKitWebView* open_island(WebKitWebView* opener, int slot) {
  if (slot < 0 || slot >= kIslandSlots) return nullptr;
  IslandWindow& island = state().islands[static_cast<std::size_t>(slot)];
  if (island.shell.window != nullptr) return nullptr;

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* w = GTK_WINDOW(window);
  gtk_window_set_title(w, kIslandTitle);
  gtk_window_set_default_size(w, 1, 1);
  gtk_window_set_decorated(w, FALSE);
  gtk_window_set_keep_above(w, TRUE);
  gtk_window_stick(w);
  gtk_window_set_skip_taskbar_hint(w, TRUE);
  gtk_window_set_skip_pager_hint(w, TRUE);
  gtk_window_set_accept_focus(w, FALSE);
  gtk_window_set_focus_on_map(w, FALSE);
  // Resizable for GTK only: a window that is not takes its view's natural
  // size, which is its document's size, and would not shrink to a clipped
  // box. Placing sets the minimum and maximum size to the box, so the window
  // manager offers no resizing (and no press reaches the island anyway).
  gtk_window_set_resizable(w, TRUE);
  if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window))) {
    gtk_widget_set_visual(window, visual);
  }
  gtk_widget_set_app_paintable(window, TRUE);
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), GINT_TO_POINTER(slot));
  g_signal_connect(window, "map-event", G_CALLBACK(on_map_event), nullptr);
  g_signal_connect(window, "draw", G_CALLBACK(on_draw), nullptr);

  // The related view takes the opener's web context, settings and content
  // manager.
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(opener));
  const GdkRGBA clear{0, 0, 0, 0};
  webkit_web_view_set_background_color(view, &clear);
  guard_view(view);
  g_signal_connect(view, "close", G_CALLBACK(on_close), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), GINT_TO_POINTER(slot));
  gtk_widget_set_size_request(GTK_WIDGET(view), 1, 1);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  // Realized, so that the input shape is set before it is ever mapped; shown
  // once the page places it.
  gtk_widget_realize(window);

  island.shell = ShellWindow{"island " + std::to_string(slot), w, view, false};
  island.box.reset();
  (void)shell_set_ignore_mouse(island.shell, true);  // kept through every map and size change
  return view;
}

void islands_follow_compositing(bool composited) {
  for (IslandWindow& island : state().islands) {
    if (island.shell.window == nullptr) continue;
    GtkWidget* widget = GTK_WIDGET(island.shell.window);
    if (!composited) {
      gtk_widget_hide(widget);
    } else {
      show_island(island, state().main);  // where it was placed; GTK maps a window shown again at 0,0
    }
  }
}

}  // namespace glimmora::shell_detail
