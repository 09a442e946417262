// The overlay window only while a compositing manager runs. It is an ARGB
// window over the whole desktop: with no compositing manager X shows its
// transparent pixels black, so mapped it would black out the user's screen
// (and take clicks meant for windows the user cannot see). GDK follows the
// owner of the _NET_WM_CM_S<n> selection and says when it changes; the game
// runs on meanwhile (saves, tray, timers), only the window stays unmapped,
// and the island windows inside it with it.
#include "shell/shell_internal.h"

#include <cstdio>

namespace glimmora::shell_detail {

namespace {

constexpr const char* kHiddenLine = "no compositing manager is running: the pet is hidden until one starts\n";
constexpr const char* kHiddenNote = "hidden, no compositing manager";

struct Shown {
  GtkWidget* window = nullptr;
  bool known = false;   // whether `hidden` holds a state yet
  bool hidden = false;
};

Shown& shown() {
  static auto* s = new Shown;  // process-wide, never destroyed
  return *s;
}

void apply(GdkScreen* screen) {
  Shown& s = shown();
  const bool hide = !gdk_screen_is_composited(screen);
  if (s.known && hide == s.hidden) return;
  s.known = true;
  s.hidden = hide;
  if (hide) {
    gtk_widget_hide(s.window);
    std::fputs(kHiddenLine, stderr);
    std::fflush(stderr);
    set_tray_note(TrayNote::window, kHiddenNote);
  } else {
    gtk_widget_show_all(s.window);
    set_tray_note(TrayNote::window, "");
  }
}

void on_composited_changed(GdkScreen* screen, gpointer) { apply(screen); }

}  // namespace

void show_while_composited(const ShellWindow& window) {
  shown().window = GTK_WIDGET(window.window);
  GdkScreen* screen = gtk_widget_get_screen(shown().window);
  g_signal_connect(screen, "composited-changed", G_CALLBACK(on_composited_changed), nullptr);
  apply(screen);
}

}  // namespace glimmora::shell_detail
