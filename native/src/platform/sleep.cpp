/*
 * Sleeps with nanosleep, which on a signal writes the remaining time back for the next try.
 */
#include "platform/sleep.h"

#include <cerrno>
#include <ctime>

namespace glimmora {

void sleep_full(std::int64_t ns) {
  if (ns <= 0) return;
  timespec left{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace glimmora
