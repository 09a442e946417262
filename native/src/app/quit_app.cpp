// quit_app: asks the event loop to end with code 0.
#include "base/command_bodies.h"
#include "shell/shell.h"

#include <unistd.h>

namespace glimmora {

void cmd_quit_app(const CommandRequest& request) {
  if (shell_request_exit(AppHandle{}, 0)) {
    reply_null(request);
    return;
  }
  // The loop is already gone: nobody can receive an answer; end now.
  shell_cleanup_before_exit();
  _exit(0);
}

}  // namespace glimmora
