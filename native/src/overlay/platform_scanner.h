// The platforms thread: reports the top edges of other windows the pets can
// stand on.
#pragma once

#include "shell/shell.h"

#include <cstdint>

namespace glimmora {

struct ScannerStart {
  AppHandle app;
  double scale = 1.0;
  std::int32_t origin_x = 0;  // physical px
  std::int32_t origin_y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Starts the thread (detached; panics when it cannot be started).
void spawn_platform_scanner(ScannerStart start);

// The thread body; loops until the process ends. Runs on its own thread.
[[noreturn]] void run_platform_scanner(ScannerStart start);

}  // namespace glimmora
