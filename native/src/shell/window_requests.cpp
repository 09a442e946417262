// Window and page-view requests: size, position, backgrounds and the taskbar
// hints.
#include "shell/shell_requests.h"

#include <cstdio>

namespace glimmora {

namespace {

// Applies size, position, background and taskbar settings to a window and its page view through
// GTK and WebKit. Each request first checks with missing() that both widgets exist and returns its
// error text if not. Size and position arrive in physical pixels and are divided by the scale
// factor found here, which falls back to 1 so that the division is always defined.
int window_scale(const shell_detail::ShellWindow& window) {
  const int s = gtk_widget_get_scale_factor(GTK_WIDGET(window.window));
  return s > 0 ? s : 1;
}

ShellError missing(const shell_detail::ShellWindow& window) {
  if (window.window == nullptr || window.view == nullptr) return "window " + window.label + " does not exist";
  return std::nullopt;
}

}  // namespace

ShellError shell_set_window_size(const shell_detail::ShellWindow& window, std::int32_t width, std::int32_t height) {
  if (ShellError e = missing(window)) return e;
  // Zero and negative sizes are refused before any GTK call is made.
  if (width <= 0 || height <= 0) {
    return "invalid window size " + std::to_string(width) + "x" + std::to_string(height);
  }
  // Adding s - 1 before dividing rounds up: 101 px at scale 2 gives (101 + 1) / 2 = 51 logical px,
  // while 100 px gives 50. The sum is taken in 64 bits so a width near the 32-bit limit cannot
  // overflow.
  const int s = window_scale(window);
  // Rounded up, so the window never falls short of the area it must cover.
  const int w = static_cast<int>((static_cast<std::int64_t>(width) + s - 1) / s);
  const int h = static_cast<int>((static_cast<std::int64_t>(height) + s - 1) / s);
  // The window is not resizable: its size follows the view's request.
  gtk_widget_set_size_request(GTK_WIDGET(window.view), w, h);
  gtk_window_resize(window.window, w, h);
  return std::nullopt;
}

ShellError shell_set_window_position(const shell_detail::ShellWindow& window, std::int32_t x, std::int32_t y) {
  if (ShellError e = missing(window)) return e;
  const int s = window_scale(window);
  // Integer division drops the remainder toward zero, so x = 101 at scale 2 becomes 50 and x =
  // -101 becomes -50.
  gtk_window_move(window.window, x / s, y / s);
  return std::nullopt;
}

ShellError shell_set_window_background(const shell_detail::ShellWindow& window, RgbaColor color) {
  if (ShellError e = missing(window)) return e;
  char css[128];
  std::snprintf(css, sizeof css, "window { background-color: rgba(%u, %u, %u, %.4f); }", color.r, color.g, color.b,
                color.a / 255.0);
  GtkCssProvider* provider = gtk_css_provider_new();
  GError* error = nullptr;
  if (!gtk_css_provider_load_from_data(provider, css, -1, &error)) {
    std::string text = error ? error->message : "cannot set the window background";
    if (error) g_error_free(error);
    g_object_unref(provider);
    return text;
  }
  // The provider is attached to this window's own style context, so the rule does not spread to
  // other windows. The context takes its own reference, which is why ours can be dropped right
  // after.
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window.window)),
                                 GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
  return std::nullopt;
}

ShellError shell_set_view_background(const shell_detail::ShellWindow& window, RgbaColor color) {
  if (ShellError e = missing(window)) return e;
  // GdkRGBA channels run from 0 to 1, so the 0 to 255 values are scaled: 255 becomes 1.0 and 51
  // becomes 0.2.
  const GdkRGBA rgba{color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0};
  webkit_web_view_set_background_color(window.view, &rgba);
  return std::nullopt;
}

ShellError shell_set_accessory_policy(const shell_detail::ShellWindow& window) {
  if (ShellError e = missing(window)) return e;
  gtk_window_set_skip_taskbar_hint(window.window, TRUE);
  gtk_window_set_skip_pager_hint(window.window, TRUE);
  return std::nullopt;
}

}  // namespace glimmora
