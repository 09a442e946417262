// The tracker thread's start and its loop (a wake every 12 ms).
#include "overlay/desktop_tracker.h"

#include "lib/spawn_thread.h"

#include <chrono>
#include <thread>

namespace glimmora {

void spawn_desktop_tracker(TrackerStart start) {
  spawn_detached_thread([start] { run_desktop_tracker(start); });
}

void run_desktop_tracker(TrackerStart) {
  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(12));
}

}  // namespace glimmora
