// The tracker thread: follows the pointer and the frontmost window and keeps
// the window's click-through in step with the page's clickable areas.
#pragma once

#include "shell/shell.h"

#include <cstdint>

namespace glimmora {

struct TrackerStart {
  AppHandle app;
  std::int32_t origin_x = 0;  // physical px
  std::int32_t origin_y = 0;
  double scale = 1.0;
};

// Starts the thread (detached; panics when it cannot be started).
void spawn_desktop_tracker(TrackerStart start);

// The thread body; loops until the process ends. Runs on its own thread.
[[noreturn]] void run_desktop_tracker(TrackerStart start);

}  // namespace glimmora
