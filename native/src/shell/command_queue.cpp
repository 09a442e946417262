/*
 * Each lane is a locked deque drained by one detached thread, which sleeps on the condition
 * variable while the deque is empty. Enqueueing pushes under the lock and then wakes that thread,
 * which finishes one job before it takes the next.
 */
#include "shell/command_queue.h"

#include "base/panic.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace glimmora::shell_detail {

namespace {

struct Queue {
  std::mutex lock;
  std::condition_variable ready;
  std::deque<std::function<void()>> jobs;
};

// Never destroyed: the worker may still hold it while the process exits.
Queue* start_queue() {
  auto* created = new Queue;
  try {
    std::thread([created] {
      for (;;) {
        std::function<void()> job;
        {
          std::unique_lock guard(created->lock);
          created->ready.wait(guard, [created] { return !created->jobs.empty(); });
          job = std::move(created->jobs.front());
          created->jobs.pop_front();
        }
        // Runs with the lock released, so a job may itself enqueue more work without deadlocking.
        job();
      }
    }).detach();
  } catch (const std::system_error& e) {
    panic(std::string("failed to spawn thread: ") + e.what());
  }
  return created;
}

// The first call starts both workers, whichever lane it names.
Queue& queue(CommandLane lane) {
  static Queue* general = start_queue();
  static Queue* window = start_queue();
  return lane == CommandLane::window ? *window : *general;
}

}  // namespace

void enqueue_command_job(CommandLane lane, std::function<void()> job) {
  Queue& q = queue(lane);
  {
    std::lock_guard guard(q.lock);
    q.jobs.push_back(std::move(job));
  }
  q.ready.notify_one();
}

}  // namespace glimmora::shell_detail
