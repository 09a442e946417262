// The platforms thread's start and its loop on the X11 desktop: a scan every
// 600 ms, and one as soon as the X server reports that another window was
// moved, resized, mapped or unmapped, so a pet riding a window follows it
// within a frame or two and drops at once when it closes. Scans start at
// least a display frame apart: the reports of a window being dragged come
// many a frame, and one scan covers them all.
#include "overlay/platform_scanner.h"

#include "base/spawn_thread.h"
#include "overlay/platform_scan.h"
#include "platform/sleep.h"
#include "platform/x11_desktop.h"

#include <chrono>
#include <pthread.h>
#include <unistd.h>

namespace glimmora {

void spawn_platform_scanner(ScannerStart start) {
  spawn_detached_thread([start] { run_platform_scanner(start); });
}

namespace {

constexpr std::int64_t kPlatformScanNs = 600000000;     // the regular scan
constexpr std::int64_t kPlatformChangeGapNs = 16000000;  // about a display frame

}  // namespace

void run_platform_scanner(ScannerStart start) {
  // Named so its own CPU time can be read under /proc/<pid>/task.
  pthread_setname_np(pthread_self(), "platforms");
  X11Desktop desktop;
  const ScanGeometry geometry{start.scale, start.origin_x, start.origin_y, start.width, start.height};
  using Clock = std::chrono::steady_clock;
  for (;;) {
    const Clock::time_point scanned = Clock::now();
    const auto own_pid = static_cast<std::uint32_t>(::getpid());
    const auto windows = desktop.on_screen_windows({start.scale, false, false});
    shell_emit(start.app, "platforms", platforms_payload(windows, own_pid, geometry));
    if (!desktop.wait_window_change(kPlatformScanNs)) continue;
    // A change: the next scan once a frame has passed since this one.
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - scanned).count();
    if (since < kPlatformChangeGapNs) sleep_full(kPlatformChangeGapNs - since);
  }
}

}  // namespace glimmora
