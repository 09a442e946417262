// A serial worker that runs command bodies off the main thread, in the order
// the page sent them, so slow file work never stalls the window.
#pragma once

#include <functional>

namespace glimmora::shell_detail {

// Queues `job` for the worker thread (started on first use, lives for the
// whole process). Any thread.
void enqueue_command_job(std::function<void()> job);

}  // namespace glimmora::shell_detail
