// The platforms thread's start and its loop (a scan every 600 ms) on the X11
// desktop.
#include "overlay/platform_scanner.h"

#include "base/spawn_thread.h"
#include "overlay/platform_scan.h"
#include "platform/sleep.h"
#include "platform/x11_desktop.h"

#include <pthread.h>
#include <unistd.h>

namespace glimmora {

void spawn_platform_scanner(ScannerStart start) {
  spawn_detached_thread([start] { run_platform_scanner(start); });
}

void run_platform_scanner(ScannerStart start) {
  // Named so its own CPU time can be read under /proc/<pid>/task.
  pthread_setname_np(pthread_self(), "platforms");
  X11Desktop desktop;
  const ScanGeometry geometry{start.scale, start.origin_x, start.origin_y, start.width, start.height};
  for (;;) {
    const auto own_pid = static_cast<std::uint32_t>(::getpid());
    const auto windows = desktop.on_screen_windows({start.scale, false, false});
    shell_emit(start.app, "platforms", platforms_payload(windows, own_pid, geometry));
    sleep_full(600000000);
  }
}

}  // namespace glimmora
