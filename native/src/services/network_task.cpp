// The network commands' worker pool, on a GLib thread pool that lives for
// the whole process.
#include "services/network_task.h"

#include <glib.h>

#include <memory>
#include <thread>

namespace glimmora {

namespace {

constexpr int kNetworkWorkers = 4;

void run_one(gpointer data, gpointer) {
  std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(data));
  (*task)();
}

// Null when GLib could not make the pool; tasks then get a thread each.
GThreadPool* pool() {
  // Never freed: a worker may still be running when the process leaves.
  static GThreadPool* workers = [] {
    GError* error = nullptr;
    GThreadPool* created = g_thread_pool_new(run_one, nullptr, kNetworkWorkers, FALSE, &error);
    if (error) g_error_free(error);
    return created;
  }();
  return workers;
}

}  // namespace

void run_network_task(std::function<void()> task) {
  auto* boxed = new std::function<void()>(std::move(task));
  GError* error = nullptr;
  if (GThreadPool* workers = pool(); workers && g_thread_pool_push(workers, boxed, &error)) return;
  if (error) g_error_free(error);
  std::thread([boxed] { run_one(boxed, nullptr); }).detach();
}

}  // namespace glimmora
