// The posted window requests, run on the main thread against the main window.
#include "platform/overlay_window_posts.h"

#include "config/app_config.h"
#include "shell/shell_requests.h"

namespace glimmora {

bool post_overlay_ignore_mouse(bool ignore) {
  return shell_post([ignore] {
    if (shell_detail::ShellWindow* w = shell_find_window(config::kMainWindowLabel)) {
      (void)shell_set_ignore_mouse(*w, ignore);
    }
  });
}

bool post_overlay_keep_above() {
  return shell_post([] {
    if (shell_detail::ShellWindow* w = shell_find_window(config::kMainWindowLabel); w && w->window) {
      gtk_window_set_keep_above(w->window, TRUE);
    }
  });
}

}  // namespace glimmora
