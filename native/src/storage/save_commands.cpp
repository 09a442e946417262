// The `save_state` and `load_state` commands.
#include "base/command_bodies.h"
#include "storage/save_store.h"

namespace glimmora {

void cmd_save_state(const CommandRequest& request, const std::string& json) {
  if (std::optional<std::string> failed = save_state(json)) {
    reply_error(request, *failed);
    return;
  }
  reply_null(request);
}

void cmd_load_state(const CommandRequest& request) {
  TextResult<std::string> loaded = load_state();
  if (!loaded) {
    reply_error(request, loaded.error());
    return;
  }
  reply_string(request, loaded.value());
}

}  // namespace glimmora
