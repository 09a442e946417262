// The keyboard: the overlay takes it only while the page reads keys (a name
// being typed, a panel that Escape closes), and then gives it back to the
// window that had it. Otherwise the window accepts no focus, so a click on
// the pet or the menu leaves the user's own window active. The hand-back
// moves the X focus at once, then asks the window manager to activate the
// window, so a key typed after it never waits for the window manager.
#include "shell/shell_requests.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace glimmora {

namespace {

struct KeyboardState {
  bool on = false;
  Window previous = 0;   // the active window before the overlay took the keyboard
  Window handed_to = 0;  // the window the keyboard last went back to
};

KeyboardState& keyboard() {
  static auto* k = new KeyboardState;  // main thread only, never destroyed
  return *k;
}

Window active_window(Display* dpy) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window out = 0;
  if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), gdk_x11_get_xatom_by_name("_NET_ACTIVE_WINDOW"), 0, 1, False,
                         XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && type == XA_WINDOW && format == 32 && count == 1) {
    out = static_cast<Window>(reinterpret_cast<unsigned long*>(data)[0]);
  }
  if (data != nullptr) XFree(data);
  return out;
}

// Asks the window manager to activate `target`, as a pager would (source 2):
// the request stands for the user's own wish, so focus-stealing prevention
// lets it through.
void activate(Display* dpy, Window target, Time when) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = target;
  e.xclient.message_type = gdk_x11_get_xatom_by_name("_NET_ACTIVE_WINDOW");
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;
  e.xclient.data.l[1] = static_cast<long>(when);
  XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(dpy);
}

// The X focus moves to `target` now, in the server's order of requests: a
// key typed after this reaches it whatever the window manager does next.
// A window that is gone or not viewable keeps the focus where it was.
void focus_now(GdkDisplay* display, Display* dpy, Window target) {
  gdk_x11_display_error_trap_push(display);
  XSetInputFocus(dpy, target, RevertToPointerRoot, CurrentTime);
  XFlush(dpy);
  gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace

void shell_set_keyboard(const shell_detail::ShellWindow& window, bool on) {
  KeyboardState& k = keyboard();
  if (window.window == nullptr || !window.focusable || on == k.on) return;
  GtkWidget* widget = GTK_WIDGET(window.window);
  GdkWindow* gdk = gtk_widget_get_window(widget);
  if (gdk == nullptr || !GDK_IS_X11_WINDOW(gdk)) return;
  Display* dpy = GDK_WINDOW_XDISPLAY(gdk);
  const Window own = GDK_WINDOW_XID(gdk);
  k.on = on;
  if (on) {
    // Taken again right after a hand-back (the settings' ALBUM row closes
    // the settings, then the album opens), the window manager may not have
    // made the user's window the active one yet: the overlay still is, and
    // the keyboard goes back to the window it last went back to.
    const Window active = active_window(dpy);
    k.previous = active == own ? k.handed_to : active;
    gtk_window_set_accept_focus(window.window, TRUE);
    if (!gtk_widget_get_mapped(widget)) return;
    if (window.view != nullptr) gtk_widget_grab_focus(GTK_WIDGET(window.view));
    activate(dpy, own, gdk_x11_get_server_time(gdk));
    return;
  }
  gtk_window_set_accept_focus(window.window, FALSE);
  const Window previous = k.previous;
  k.previous = 0;
  // Only a keyboard the overlay still holds is handed back: a window the user
  // picked meanwhile keeps it.
  const Window active = active_window(dpy);
  if (previous == 0 || (active != own && active != 0)) return;
  focus_now(gdk_window_get_display(gdk), dpy, previous);
  activate(dpy, previous, gdk_x11_get_server_time(gdk));
  k.handed_to = previous;
}

}  // namespace glimmora
