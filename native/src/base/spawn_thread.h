// Detached worker threads with the default stack size and no name.
#pragma once

#include <functional>

namespace glimmora {

// Starts `body` on a new detached thread; a thread that cannot be started
// panics with "failed to spawn thread: " and the system's error. Any thread.
void spawn_detached_thread(std::function<void()> body);

}  // namespace glimmora
