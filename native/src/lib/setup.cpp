#include "lib/setup.h"

#include "config/app_config.h"
#include "shell/shell_internal.h"
#include "storage/legacy_migration.h"

namespace glimmora {

SetupError missing_runtime_value_error(std::string_view name) {
  return {SetupErrorKind::not_found, "required runtime value is missing: " + std::string(name)};
}

std::optional<std::string> setup_app(AppHandle) {
  if (shell_find_window(config::kMainWindowLabel) == nullptr) {
    return missing_runtime_value_error("main window").text;
  }
  // An older version's data folder is copied in when this one has no save;
  // whatever happens, start-up goes on.
  migrate_legacy_data();
  return std::nullopt;
}

void handle_second_instance(AppHandle app, std::vector<std::string>, std::string) {
  shell_emit(app, "summon", "null");
}

}  // namespace glimmora
