// Runs the network commands off the main thread: a small pool of worker
// threads, so a request blocking for seconds never holds up the page.
#pragma once

#include <functional>

namespace glimmora {

// Queues `task` on a worker thread. Any thread.
void run_network_task(std::function<void()> task);

}  // namespace glimmora
