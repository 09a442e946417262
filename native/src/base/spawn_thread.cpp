/*
 * Runs a function on a detached pthread, carrying it there through the single raw pointer that
 * pthread_create passes on.
 */
#include "base/spawn_thread.h"

#include "base/panic.h"

#include <pthread.h>

#include <cstring>

namespace glimmora {

namespace {

void* thread_main(void* data) {
  auto* body = static_cast<std::function<void()>*>(data);
  (*body)();
  delete body;
  return nullptr;
}

}  // namespace

void spawn_detached_thread(std::function<void()> body) {
  // The new thread owns and frees this box once it starts; if creation fails, it is still the
  // caller's to delete.
  auto* box = new std::function<void()>(std::move(body));
  pthread_t thread{};
  const int rc = pthread_create(&thread, nullptr, thread_main, box);
  if (rc != 0) {
    delete box;
    panic(std::string("failed to spawn thread: ") + std::strerror(rc));
  }
  pthread_detach(thread);
}

}  // namespace glimmora
