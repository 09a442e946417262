// set_keyboard: the page says whether something that reads keys is open.
#include "base/command_bodies.h"
#include "platform/overlay_window_posts.h"

namespace glimmora {

void cmd_set_keyboard(const CommandRequest& request, bool on) {
  (void)post_overlay_keyboard(on);
  reply_null(request);
}

}  // namespace glimmora
