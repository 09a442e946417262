// The posted window requests, run on the main thread against the main window.
#include "platform/overlay_window_posts.h"

#include "config/app_config.h"
#include "shell/shell_requests.h"

namespace glimmora {

namespace {

// The window is looked up when the request runs, not when it is posted, so a window gone by then
// makes it do nothing. A true result means queued, not carried out.
template <class F>
bool post_to_main(F request) {
  return shell_post([request = std::move(request)]() mutable {
    if (shell_detail::ShellWindow* w = shell_find_window(config::kMainWindowLabel); w && w->window) request(*w);
  });
}

}  // namespace

bool post_overlay_input_area(InputArea area) {
  // The lambda is mutable so that the area it owns can be moved out when it runs, which makes it
  // good for one run.
  return post_to_main([area = std::move(area)](shell_detail::ShellWindow& w) mutable {
    (void)shell_set_input_area(w, std::move(area));
  });
}

bool post_overlay_input_refresh() {
  return post_to_main([](shell_detail::ShellWindow& w) { (void)shell_reapply_input_area(w); });
}

bool post_overlay_keep_above() {
  return post_to_main([](shell_detail::ShellWindow& w) {
    gtk_window_set_keep_above(w.window, TRUE);
  });
}

bool post_overlay_keyboard(bool on) {
  return post_to_main([on](shell_detail::ShellWindow& w) { shell_set_keyboard(w, on); });
}

}  // namespace glimmora
