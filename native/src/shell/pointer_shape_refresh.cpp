// The pointer's shape over the page, picked again once the pointer rests.
//
// Works around WebKit's choice of the pointer's shape: it picks the shape
// from the page's style before the page hears of a motion, and a shape the
// page's handler then sets is picked only by the next motion (WebKit's own
// update after a style change runs only while the view's window is the
// active one, which this overlay never is unless it holds the keyboard).
// So after a single jump of the pointer the shape stayed the one of the
// point it came from. Each motion over the view is therefore delivered a
// second time, unchanged, once the pointer has rested 40 ms; WebKit then
// picks the shape the page set for that point. Not while a button is held
// (a hold keeps one shape, and a still sample would slow a throw), and not
// after a press, a release or the pointer leaving the view came since,
// which the old motion would contradict. Remove when WebKit picks the shape
// again after a style change in an inactive window.
#include "shell/shell_internal.h"

namespace glimmora::shell_detail {

namespace {

constexpr guint kRestMs = 40;
constexpr guint kButtons = GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK;

// Main thread only; never destroyed.
struct Rest {
  GdkEvent* motion = nullptr;  // the last motion delivered, while it waits
  guint timer = 0;
  bool delivering = false;
};

Rest& rest() {
  static auto* r = new Rest;
  return *r;
}

gboolean deliver_again(gpointer view) {
  Rest& r = rest();
  r.timer = 0;
  GdkEvent* motion = r.motion;
  r.motion = nullptr;
  if (motion == nullptr) return G_SOURCE_REMOVE;
  if ((motion->motion.state & kButtons) == 0) {
    r.delivering = true;
    gtk_widget_event(GTK_WIDGET(view), motion);
    r.delivering = false;
  }
  gdk_event_free(motion);
  return G_SOURCE_REMOVE;
}

void forget_motion() {
  Rest& r = rest();
  if (r.timer != 0) g_source_remove(r.timer);
  r.timer = 0;
  if (r.motion != nullptr) gdk_event_free(r.motion);
  r.motion = nullptr;
}

gboolean on_motion(GtkWidget* view, GdkEventMotion* event, gpointer) {
  Rest& r = rest();
  if (r.delivering) return FALSE;
  forget_motion();
  r.motion = gdk_event_copy(reinterpret_cast<GdkEvent*>(event));
  r.timer = g_timeout_add(kRestMs, deliver_again, view);
  return FALSE;  // the view handles the motion as ever
}

gboolean on_other(GtkWidget*, GdkEvent*, gpointer) {
  forget_motion();
  return FALSE;
}

}  // namespace

void refresh_pointer_shape_at_rest(WebKitWebView* view) {
  g_signal_connect(view, "motion-notify-event", G_CALLBACK(on_motion), nullptr);
  for (const char* signal : {"button-press-event", "button-release-event", "leave-notify-event"}) {
    g_signal_connect(view, signal, G_CALLBACK(on_other), nullptr);
  }
}

}  // namespace glimmora::shell_detail
