// The platforms thread's start and its loop (a wake every 600 ms).
#include "overlay/platform_scanner.h"

#include "lib/spawn_thread.h"

#include <chrono>
#include <thread>

namespace glimmora {

void spawn_platform_scanner(ScannerStart start) {
  spawn_detached_thread([start] { run_platform_scanner(start); });
}

void run_platform_scanner(ScannerStart) {
  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(600));
}

}  // namespace glimmora
