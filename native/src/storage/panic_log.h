// The panic log: one entry with the time 0 in the per-user temporary folder.
#pragma once

#include <string>

namespace glimmora {

// The panic hook's body: writes "glimmora-panic.log" and returns.
void write_panic_log(const std::string& message);

}  // namespace glimmora
