// The error that ends start-up when a value setup needs is missing.
#pragma once

#include <string>
#include <string_view>

namespace glimmora {

enum class SetupErrorKind { not_found };

struct SetupError {
  SetupErrorKind kind = SetupErrorKind::not_found;
  std::string text;
};

// A required runtime value is absent: kind not found, "required runtime
// value is missing: " + the value's name. Any thread.
SetupError missing_runtime_value_error(std::string_view name);

}  // namespace glimmora
