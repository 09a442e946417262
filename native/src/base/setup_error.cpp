// The text of a missing runtime value.
#include "base/setup_error.h"

#include <string>

namespace glimmora {

SetupError missing_runtime_value_error(std::string_view name) {
  return {SetupErrorKind::not_found, "required runtime value is missing: " + std::string(name)};
}

}  // namespace glimmora
