// Harness runs: the network child modes and the self-test suites.
#pragma once

#include "selftest/harness_options.h"

#include <string>

namespace glimmora {

// Runs the mode, prints its output and returns the exit status.
int run_harness_mode(HarnessMode mode);

// The 65-byte payload of the large child mode.
std::string child_large_payload();

}  // namespace glimmora
