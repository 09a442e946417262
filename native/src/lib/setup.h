// The setup step: turns the configured window into the desktop overlay, and
// the small actors that end or wake the running program from outside.
#pragma once

#include "shell/shell.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmora {

enum class SetupErrorKind { not_found };

struct SetupError {
  SetupErrorKind kind = SetupErrorKind::not_found;
  std::string text;
};

// A required runtime value is absent: kind not found, "required runtime
// value is missing: " + the value's name. Any thread.
SetupError missing_runtime_value_error(std::string_view name);

// Runs once on the main thread before any page command is delivered.
// Returns the error text when start-up must end.
std::optional<std::string> setup_app(AppHandle app);

// The single-instance callback, run in the running instance.
void handle_second_instance(AppHandle app, std::vector<std::string> args, std::string cwd);

}  // namespace glimmora
