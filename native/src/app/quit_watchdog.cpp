// The quit watchdog: the program ends 2 s after a quit was asked for (the
// tray's Quit, a signal), whether or not the page has saved and quit by then.
#include "base/panic.h"
#include "app/setup.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace glimmora {

void run_quit_watchdog(AppHandle app) {
  timespec left{2, 0};
  // An interrupted sleep goes on with the time that is left.
  while (nanosleep(&left, &left) != 0) {
    if (errno != EINTR) panic(std::string("quit watchdog sleep failed: ") + std::strerror(errno));
  }
  if (shell_request_exit(app, 0)) return;
  // The event loop is gone already: end here.
  shell_cleanup_before_exit();
  _exit(0);
}

}  // namespace glimmora
