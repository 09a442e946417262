// The bounded reads and child runs of the network suite: the program starts
// itself with one child-mode option and reads what the child writes under a
// cap of 64 bytes. Every child is waited for before these return. Main
// thread of a harness run.
#pragma once

#include "services/bounded_body.h"

#include <optional>
#include <string>

namespace glimmora {

inline constexpr std::size_t kChildResponseCap = 64;

// The response of `source` under the cap of 64 bytes, or "response exceeds
// policy" (kind invalid_data) when more arrived.
BodyRead read_capped_response(const BodySource& source);

// The child's standard output (at most 64 bytes), or the error text.
struct ChildProbe {
  std::optional<std::string> output;
  std::string error;
};
ChildProbe run_child_probe(const std::string& option);

// None when the child exited with status 0, else the error text ("child
// command exited with " + the status, or the start error).
std::optional<std::string> run_child_status(const std::string& option);

}  // namespace glimmora
