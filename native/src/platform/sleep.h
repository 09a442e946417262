// Sleeping a whole duration: a sleep cut short by a signal sleeps the rest.
// Any thread.
#pragma once

#include <cstdint>

namespace glimmora {

void sleep_full(std::int64_t ns);

}  // namespace glimmora
